// A stand-in for the launcher, for the tests: loads the transport library
// whose path is its first argument, hands it its whole argument vector and a
// message-only window of its own, and runs GameDLLInit with message 2024.
// It prints "window " and the window handle in hexadecimal before, and
// "result " and GameDLLInit's result after. Exit code: that result, or 100
// when the library or one of its exports is missing.
#include <windows.h>

#include <cstdio>

#include "drelkudp_library.h"

namespace {

constexpr UINT WM_GAME_DLL = WM_USER + 1000;
constexpr int NO_LIBRARY = 100;

}  // namespace

int main(int argc, char** argv) {
  DrelkudpLibrary library;
  if (argc < 2 || !library.load(argv[1])) {
    return NO_LIBRARY;
  }
  HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                nullptr, nullptr, nullptr);
  printf("window %x\n", unsigned(uintptr_t(window)));
  fflush(stdout);
  library.argcArgv(argc, argv);
  int result = library.init(window, WM_GAME_DLL, 0);
  printf("result %d\n", result);
  return result;
}
