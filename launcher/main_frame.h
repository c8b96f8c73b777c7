#ifndef DLAUNCH_MAIN_FRAME_H
#define DLAUNCH_MAIN_FRAME_H

#include "frame_handlers.h"
#include "frame_window_system.h"
#include "framework/frame_wnd.h"
#include "framework/runtime_class.h"
#include "framework/status_bar.h"

// The launcher's window: 333 x 244 pixels, no menu, the picture view and a
// status bar. Its handlers' decisions are FrameHandlers'; it gives them the
// window system they run on.
class CMainFrame : public CFrameWnd, private FrameWindowSystem {
 public:
  CMainFrame() : m_handlers(*this) {}
  static const CRuntimeClass classCMainFrame;

 protected:
  BOOL PreCreateWindow(CREATESTRUCTA& create) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int OnCreate(CREATESTRUCTA* create);

  bool createFrame() override;
  bool createStatusBar() override;
  bool setIndicators() override;
  WindowHandle handle() override;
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

  FrameHandlers m_handlers;  // keeps the launch thread's handle
  CStatusBar m_wndStatusBar;
  CREATESTRUCTA* m_pendingCreate = nullptr;
};

#endif
