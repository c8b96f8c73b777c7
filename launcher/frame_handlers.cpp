#include "frame_handlers.h"

#include "launch_messages.h"
#include "launch_thread.h"

namespace {

const uint32_t SYSTEM_CLOSE = 0xF060;  // SC_CLOSE
const uint32_t LAUNCH_THREAD_GRACE_MILLISECONDS = 5000;

}  // namespace

int FrameHandlers::OnCreate() {
  if (!m_system.createFrame() || !m_system.createStatusBar() ||
      !m_system.setIndicators()) {
    g_launchResult = LAUNCH_RESULT_INIT_FAILED;
    return -1;
  }
  g_hFrameWnd = m_system.handle();
  m_system.sendToSelf(WM_LAUNCH_STATUS, LAUNCH_STATUS_TITLE,
                      reinterpret_cast<intptr_t>("Launching Drelk..."));
  m_system.showNormal();
  m_system.centreOnDesktop();
  m_launchThread = m_system.startThread(LaunchThreadProc);
  if (!m_launchThread) {
    // No launch can take place: not a success, and not a window that waits
    // for a close from outside.
    g_launchResult = LAUNCH_RESULT_INIT_FAILED;
    m_system.postToSelf(CLOSE_WINDOW_MESSAGE, 0, 0);
  }
  return 0;
}

void FrameHandlers::OnClose() {
  if (m_launchThread && m_system.waitForThread(
                            m_launchThread, LAUNCH_THREAD_GRACE_MILLISECONDS) ==
                            ThreadWait::TIMED_OUT) {
    m_system.messageBox("ZPDOSGAM::Timed-out waiting for helper thread to die.",
                        nullptr);
  }
  m_system.defaultClose();
}

// The whole value: SC_CLOSE with any of the low four bits set is some
// other command to the default handling.
void FrameHandlers::OnSysCommand(uint32_t command, intptr_t lParam) {
  if (command == SYSTEM_CLOSE) {
    m_system.messageBox("Please exit the game first...", "Game Still Running");
    return;
  }
  m_system.defaultSysCommand(command, lParam);
}

intptr_t FrameHandlers::OnGameMessage(uintptr_t wParam, intptr_t lParam) {
  return ForwardGameMessage(m_system.handle(), WM_GAME_DLL, wParam, lParam);
}

intptr_t FrameHandlers::OnLaunchStatus(uintptr_t wParam, intptr_t lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  switch (wParam) {
    case LAUNCH_STATUS_PANE:
      m_system.setStatusText(text);
      break;
    case LAUNCH_STATUS_PICTURE:
      m_system.showPicture(lParam);
      break;
    default:
      m_system.setTitle(text);
      break;
  }
  return 0;
}
