#ifndef DRELKUDP_DRELKUDP_LIBRARY_H
#define DRELKUDP_DRELKUDP_LIBRARY_H

#include <windows.h>

#include <string>
#include <vector>

#include "drelkudp.h"

// For tests: loads a build of the transport library by path, as the
// launcher does, and binds the seven exports by name. The library stays
// loaded, as in the launcher.
class DrelkudpLibrary {
 public:
  // True when the library loaded and every export was found.
  bool load(const char* path);
  // Runs a game as the launcher does: GameArgcArgv with the launcher's
  // arguments (its own path, the library's, then the game's), then
  // GameDLLInit with the window and message 2024. GameDLLInit's result.
  int runGame(HWND window, const std::vector<std::string>& arguments);

  HMODULE module = nullptr;
  decltype(&GameDLLInit) init = nullptr;
  decltype(&GameDLLCleanup) cleanup = nullptr;
  decltype(&GameDLLHandleMessage) handleMessage = nullptr;
  decltype(&GameDLLAbort) abort = nullptr;
  decltype(&GameDLLReport) report = nullptr;
  decltype(&GameDLLDebug) debug = nullptr;
  decltype(&GameArgcArgv) argcArgv = nullptr;
};

#endif
