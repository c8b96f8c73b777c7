#ifndef DLAUNCH_FRAME_WINDOW_SYSTEM_H
#define DLAUNCH_FRAME_WINDOW_SYSTEM_H

#include <cstdint>

#include "game_dll_entries.h"

typedef void* ThreadHandle;
typedef uint32_t (*ThreadEntry)(void* parameter);

enum class ThreadWait { ENDED, TIMED_OUT, FAILED };

// What the frame window's handlers need of the window system: the frame
// itself (CMainFrame) on Windows, RecordingFrameWindowSystem in unit tests.
class FrameWindowSystem {
 public:
  virtual ~FrameWindowSystem() = default;

  // The framework's own creation of the frame, which makes the view.
  virtual bool createFrame() = 0;
  // The status bar along the bottom, then its four panes: pane 0 for
  // texts, then CAP, NUM and SCRL.
  virtual bool createStatusBar() = 0;
  virtual bool setIndicators() = 0;
  virtual WindowHandle handle() = 0;

  virtual intptr_t sendToSelf(uint32_t message, uintptr_t wParam,
                              intptr_t lParam) = 0;
  virtual void postToSelf(uint32_t message, uintptr_t wParam,
                          intptr_t lParam) = 0;
  virtual void setTitle(const char* text) = 0;
  // Status pane 0, repainted at once.
  virtual void setStatusText(const char* text) = 0;
  // Reloads the picture of the active view, when there is one.
  virtual void showPicture(intptr_t value) = 0;
  virtual void showNormal() = 0;
  virtual void centreOnDesktop() = 0;
  // Owned by the frame, with an OK button; returns once it is closed. A
  // null caption means the application's name.
  virtual void messageBox(const char* text, const char* caption) = 0;

  // Starts entry(null) on a new thread at once, with the default stack;
  // null when no thread could be made.
  virtual ThreadHandle startThread(ThreadEntry entry) = 0;
  virtual ThreadWait waitForThread(ThreadHandle thread,
                                   uint32_t milliseconds) = 0;

  // The framework's handling of a system command, and of closing.
  virtual void defaultSysCommand(uint32_t command, intptr_t lParam) = 0;
  virtual void defaultClose() = 0;
};

#endif
