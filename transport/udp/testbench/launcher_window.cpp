/*
 * Runs DrelkudpLibrary::runGame on a launch thread while the calling thread pumps its own message
 * queue. The calling thread owns the message-only window, so only it receives the window's
 * messages, and RunGame has to be called on the thread that constructed the object. Each
 * WM_GAME_DLL message for the window goes to handleMessage, and its wParam and result are kept in
 * `forwarded`.
 */
#include "launcher_window.h"

namespace {

constexpr UINT WM_GAME_DLL = 2024;

struct Launch {
  DrelkudpLibrary* library;
  HWND window;
  std::vector<std::string> arguments;
};

DWORD WINAPI RunLaunchThread(void* parameter) {
  Launch* launch = static_cast<Launch*>(parameter);
  return DWORD(launch->library->runGame(launch->window, launch->arguments));
}

}  // namespace

LauncherWindow::LauncherWindow()
    : handle(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                             nullptr, nullptr, nullptr)) {}

LauncherWindow::~LauncherWindow() { DestroyWindow(handle); }

int LauncherWindow::RunGame(DrelkudpLibrary& library,
                            const std::vector<std::string>& arguments,
                            DWORD milliseconds) {
  forwarded.clear();
  // Left behind when the game does not end: the launch thread still uses it.
  Launch* launch = new Launch{&library, handle, arguments};
  HANDLE thread = CreateThread(nullptr, 0, RunLaunchThread, launch, 0, nullptr);
  DWORD start = GetTickCount();
  // The loop ends when the launch thread ends or `milliseconds` have passed. The wait also returns
  // whenever input arrives, so the inner loop can drain it. The unsigned subtraction keeps the
  // elapsed time right across a tick-count wrap.
  while (GetTickCount() - start < milliseconds &&
         MsgWaitForMultipleObjects(1, &thread, FALSE, milliseconds, QS_ALLINPUT) !=
             WAIT_OBJECT_0) {
    MSG message;
    // Every queued message is removed and none is dispatched, so messages for other windows or
    // with other ids are dropped.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.hwnd == handle && message.message == WM_GAME_DLL) {
        forwarded.push_back({message.wParam,
                             library.handleMessage(message.hwnd, message.message,
                                                   message.wParam, message.lParam)});
      }
    }
  }
  // A zero-timeout check tells whether the loop ended because time ran out.
  if (WaitForSingleObject(thread, 0) != WAIT_OBJECT_0) {
    CloseHandle(thread);
    return -1;
  }
  DWORD result = 0;
  GetExitCodeThread(thread, &result);
  CloseHandle(thread);
  delete launch;
  // The DWORD exit code goes back to int, so a negative result from runGame comes through
  // unchanged.
  return int(result);
}
