/*
 * Loads the transport library and looks up each export by name into the matching member pointer.
 * runGame then hands the argument vector over through argcArgv before it calls init. runGame calls
 * the pointers without checking them, so it needs a load that returned true.
 */
#include "drelkudp_library.h"

namespace {

// WM_USER (0x0400) plus 1000 gives 2024, the message the launcher uses.
constexpr UINT WM_GAME_DLL = WM_USER + 1000;

template <typename Function>
bool bind(HMODULE module, const char* name, Function* function) {
  *function = reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(module, name)));
  return *function != nullptr;
}

}  // namespace

bool DrelkudpLibrary::load(const char* path) {
  module = LoadLibraryA(path);
  if (!module) {
    return false;
  }
  // Every export is looked up even after one is missing, so all that exist are set; the result is
  // false if any is not found.
  bool all = true;
  all &= bind(module, "GameDLLInit", &init);
  all &= bind(module, "GameDLLCleanup", &cleanup);
  all &= bind(module, "GameDLLHandleMessage", &handleMessage);
  all &= bind(module, "GameDLLAbort", &abort);
  all &= bind(module, "GameDLLReport", &report);
  all &= bind(module, "GameDLLDebug", &debug);
  all &= bind(module, "GameArgcArgv", &argcArgv);
  return all;
}

int DrelkudpLibrary::runGame(HWND window,
                             const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  // argv ends with a null pointer like a C argv, and its entries point into the caller's strings.
  argv.push_back(nullptr);
  argcArgv(int(arguments.size()), argv.data());
  return init(window, WM_GAME_DLL, 0);
}
