#ifndef DLAUNCH_RECORDING_FRAME_WINDOW_SYSTEM_H
#define DLAUNCH_RECORDING_FRAME_WINDOW_SYSTEM_H

#include <string>
#include <vector>

#include "frame_window_system.h"

// A stand-in window system for unit tests of the frame's handlers: every
// operation is written to a journal, one line each, and answers as the test
// has set it up.
class RecordingFrameWindowSystem : public FrameWindowSystem {
 public:
  bool frameCreated = true;
  bool statusBarCreated = true;
  bool indicatorsSet = true;
  ThreadHandle thread = reinterpret_cast<ThreadHandle>(0x7EAD);
  ThreadWait wait = ThreadWait::ENDED;

  WindowHandle window = reinterpret_cast<WindowHandle>(0x5150);
  ThreadEntry startedEntry = nullptr;
  WindowHandle frameWindowAtStart = nullptr;  // g_hFrameWnd then
  std::vector<std::string> journal;

  bool createFrame() override;
  bool createStatusBar() override;
  bool setIndicators() override;
  WindowHandle handle() override { return window; }
  intptr_t sendToSelf(uint32_t message, uintptr_t wParam,
                      intptr_t lParam) override;
  void postToSelf(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void setTitle(const char* text) override;
  void setStatusText(const char* text) override;
  void showPicture(intptr_t value) override;
  void showNormal() override;
  void centreOnDesktop() override;
  void messageBox(const char* text, const char* caption) override;
  ThreadHandle startThread(ThreadEntry entry) override;
  ThreadWait waitForThread(ThreadHandle thread, uint32_t milliseconds) override;
  void defaultSysCommand(uint32_t command, intptr_t lParam) override;
  void defaultClose() override;
};

#endif
