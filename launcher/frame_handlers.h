#ifndef DLAUNCH_FRAME_HANDLERS_H
#define DLAUNCH_FRAME_HANDLERS_H

#include <cstdint>

#include "frame_window_system.h"

// What the launcher's frame window does with its messages: it starts the
// launch thread while it is created, shows the thread's texts, hands
// WM_GAME_DLL to the library, refuses the user's close command and closes
// only on WM_CLOSE.
class FrameHandlers {
 public:
  explicit FrameHandlers(FrameWindowSystem& system) : m_system(system) {}

  // 0, or -1 when the frame cannot be made; the launch then counts as
  // failed.
  int OnCreate();
  // Waits up to five seconds for the launch thread, then closes.
  void OnClose();
  void OnSysCommand(uint32_t command, intptr_t lParam);
  intptr_t OnGameMessage(uintptr_t wParam, intptr_t lParam);
  intptr_t OnLaunchStatus(uintptr_t wParam, intptr_t lParam);

  ThreadHandle launchThread() const { return m_launchThread; }

 private:
  FrameWindowSystem& m_system;
  ThreadHandle m_launchThread = nullptr;
};

#endif
