#ifndef DLAUNCH_LAUNCH_MESSAGES_H
#define DLAUNCH_LAUNCH_MESSAGES_H

#include <cstdint>

// The window messages between the launch thread, the frame window and the
// game transport library.

// The transport library's notifications, handed on to GameDLLHandleMessage.
const uint32_t WM_GAME_DLL = 0x0400 + 1000;  // 2024

// A text for the frame window: wParam says where it goes, lParam is the
// address of a text that lives as long as the process.
const uint32_t WM_LAUNCH_STATUS = 0x0400 + 1002;  // 2026

enum LaunchStatusTarget {
  LAUNCH_STATUS_TITLE = 0,    // the window title (also any unknown value)
  LAUNCH_STATUS_PANE = 1,     // status pane 0
  LAUNCH_STATUS_PICTURE = 2,  // reload the picture; the text is not read
};

// WM_CLOSE, for code that does not see the system headers.
const uint32_t CLOSE_WINDOW_MESSAGE = 0x0010;

#endif
