// The exports of DRELKUDP.dll and the library's globals. GameDLLInit runs
// on the launcher's launch thread, GameDLLHandleMessage on its window
// thread, at any moment: g_transport is read and changed only under the
// library lock, and a pass holds the lock from start to end, so that the
// teardown never frees a transport that a pass is using.
#include <new>

#include "drelkudp.h"
#include "library_lock.h"
#include "udp_transport.h"

UdpTransport* g_transport = nullptr;
int g_gameArgc = 0;
char** g_gameArgv = nullptr;

namespace {

// Takes the transport out of reach of GameDLLHandleMessage: once it is
// taken, no pass is under way on it and none can start.
UdpTransport* TakeTransport() {
  LibraryLock lock;
  UdpTransport* transport = g_transport;
  g_transport = nullptr;
  return transport;
}

}  // namespace

extern "C" {

int GameDLLInit(HWND window, UINT message, int) {
  int error = GAMEDLL_OK;
  UdpTransport* transport =
      new (std::nothrow) UdpTransport(window, message, &error);
  if (!transport) {
    return GAMEDLL_ERR_NO_MEMORY;
  }
  {
    LibraryLock lock;
    g_transport = transport;
  }
  if (error != GAMEDLL_OK) {
    delete TakeTransport();
    return error;
  }
  transport->StartGame(g_gameArgc, g_gameArgv);
  delete TakeTransport();
  return GAMEDLL_OK;
}

int GameDLLHandleMessage(HWND window, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  LibraryLock lock;
  if (!g_transport) {
    return GAMEDLL_ERR_NOT_MINE;
  }
  return g_transport->HandleMessage(window, message, wParam, lParam);
}

int GameArgcArgv(int argc, char** argv) {
  g_gameArgc = argc;
  g_gameArgv = argv;
  return argc;
}

int GameDLLCleanup() { return GAMEDLL_OK; }

int GameDLLAbort() { return GAMEDLL_OK; }

int GameDLLReport(int, char*, int, char*, int) { return GAMEDLL_OK; }

int GameDLLDebug(HWND, int) { return 1; }

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

}  // extern "C"
