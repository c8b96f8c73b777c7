#ifndef DRELKUDP_LAUNCHER_WINDOW_H
#define DRELKUDP_LAUNCHER_WINDOW_H

#include <windows.h>

#include <string>
#include <vector>

#include "drelkudp_library.h"

// For tests: the launcher's frame window with its two threads. The window
// is a message-only window of the thread that makes it, the window thread:
// RunGame runs GameDLLInit on a launch thread while the window thread hands
// every message 2024 that reaches the window to GameDLLHandleMessage.
class LauncherWindow {
 public:
  struct Forwarded {
    WPARAM wParam;
    int result;
  };

  LauncherWindow();
  ~LauncherWindow();
  LauncherWindow(const LauncherWindow&) = delete;
  LauncherWindow& operator=(const LauncherWindow&) = delete;

  // Runs a game as the launcher does (DrelkudpLibrary::runGame) and
  // forwards the messages meanwhile. GameDLLInit's result, or -1 when it
  // had not returned within `milliseconds`.
  int RunGame(DrelkudpLibrary& library, const std::vector<std::string>& arguments,
              DWORD milliseconds);

  HWND handle;
  std::vector<Forwarded> forwarded;  // by the last RunGame
};

#endif
