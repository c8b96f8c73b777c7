/*
 * Adapts the framework frame window to FrameWindowSystem, the interface FrameHandlers makes its
 * decisions through. WindowProc routes creation, close, system commands and the two launch
 * messages to m_handlers and leaves every other message to CFrameWnd. The handlers call back into
 * the private overrides here for each effect on the window, such as posting to itself, setting the
 * status text, or starting and waiting for the launch thread.
 */
#include "main_frame.h"

#include "framework/framework_ids.h"
#include "launch_messages.h"
#include "zpdosgam_view.h"

namespace {

// Placed in classCMainFrame so the framework can create the frame from its class record.
CObject* createMainFrame() { return new CMainFrame; }

// Pane 0, the separator, is the pane setStatusText writes; setIndicators passes 4, this array's
// length.
const UINT INDICATORS[] = {
    ID_SEPARATOR,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

// A thread procedure takes one pointer, so startThread passes the ThreadEntry as that parameter
// and this converts it back and calls it with null.
DWORD WINAPI runThreadEntry(void* entry) {
  return reinterpret_cast<ThreadEntry>(entry)(nullptr);
}

}  // namespace

const CRuntimeClass CMainFrame::classCMainFrame = {"CMainFrame",
                                                   createMainFrame};

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& create) {
  // Any menu from the resources is destroyed before the window is made, so the frame shows none.
  if (create.hMenu) {
    DestroyMenu(create.hMenu);
    create.hMenu = nullptr;
  }
  create.cx = 333;
  create.cy = 244;
  return CFrameWnd::PreCreateWindow(create);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
    case WM_CLOSE:
      // Handled in full by m_handlers, which call defaultClose or defaultSysCommand when they want
      // the usual behaviour.
      m_handlers.OnClose();
      return 0;
    case WM_SYSCOMMAND:
      m_handlers.OnSysCommand(static_cast<uint32_t>(wParam), lParam);
      return 0;
    case WM_GAME_DLL:
      return m_handlers.OnGameMessage(wParam, lParam);
    case WM_LAUNCH_STATUS:
      return m_handlers.OnLaunchStatus(wParam, lParam);
  }
  return CFrameWnd::WindowProc(message, wParam, lParam);
}

int CMainFrame::OnCreate(CREATESTRUCTA* create) {
  // Kept only while the handlers' OnCreate runs, since that is when they call createFrame to let
  // the base class create with it.
  m_pendingCreate = create;
  int result = m_handlers.OnCreate();
  m_pendingCreate = nullptr;
  return result;
}

bool CMainFrame::createFrame() {
  // -1 is the base class's failure value.
  return CFrameWnd::OnCreate(m_pendingCreate) != -1;
}

bool CMainFrame::createStatusBar() {
  return m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                               AFX_IDW_STATUS_BAR);
}

bool CMainFrame::setIndicators() {
  return m_wndStatusBar.SetIndicators(INDICATORS, 4);
}

WindowHandle CMainFrame::handle() { return m_hWnd; }

intptr_t CMainFrame::sendToSelf(uint32_t message, uintptr_t wParam,
                                intptr_t lParam) {
  return SendMessage(message, wParam, lParam);
}

void CMainFrame::postToSelf(uint32_t message, uintptr_t wParam,
                            intptr_t lParam) {
  PostMessage(message, wParam, lParam);
}

void CMainFrame::setTitle(const char* text) { SetWindowText(text); }

void CMainFrame::setStatusText(const char* text) {
  m_wndStatusBar.SetPaneText(0, text, TRUE);
}

void CMainFrame::showPicture(intptr_t value) {
  // Does nothing unless the active view is the picture view.
  if (auto* view = dynamic_cast<CZpdosgamView*>(GetActiveView())) {
    view->ShowPicture(value);
  }
}

void CMainFrame::showNormal() { ShowWindow(SW_SHOWNORMAL); }

void CMainFrame::centreOnDesktop() { CenterWindow(GetDesktopWindow()); }

void CMainFrame::messageBox(const char* text, const char* caption) {
  MessageBox(text, caption, MB_OK);
}

ThreadHandle CMainFrame::startThread(ThreadEntry entry) {
  // The thread id is not kept; only the handle is returned.
  DWORD id;
  return CreateThread(nullptr, 0, runThreadEntry,
                      reinterpret_cast<void*>(entry), 0, &id);
}

ThreadWait CMainFrame::waitForThread(ThreadHandle thread,
                                     uint32_t milliseconds) {
  // Any result but signalled or timed out, a failed wait for one, is reported as FAILED.
  switch (WaitForSingleObject(static_cast<HANDLE>(thread), milliseconds)) {
    case WAIT_OBJECT_0:
      return ThreadWait::ENDED;
    case WAIT_TIMEOUT:
      return ThreadWait::TIMED_OUT;
  }
  return ThreadWait::FAILED;
}

void CMainFrame::defaultSysCommand(uint32_t command, intptr_t lParam) {
  Default(WM_SYSCOMMAND, command, lParam);
}

void CMainFrame::defaultClose() { CFrameWnd::OnClose(); }
