#ifndef DLAUNCH_GAME_DLL_ENTRIES_H
#define DLAUNCH_GAME_DLL_ENTRIES_H

#include <cstdint>

// The game transport library's seven exports as the launcher calls them:
// plain functions, the caller cleaning the stack.
typedef void* WindowHandle;

typedef int32_t (*GameDllInitFn)(WindowHandle window, uint32_t message,
                                 uint32_t reserved);
typedef int32_t (*GameDllCleanupFn)();
typedef int32_t (*GameDllHandleMessageFn)(WindowHandle window, uint32_t message,
                                          uintptr_t wParam, intptr_t lParam);
typedef int32_t (*GameDllAbortFn)();
typedef int32_t (*GameDllReportFn)(uint32_t value, char* textA, uint32_t sizeA,
                                   char* textB, uint32_t sizeB);
typedef int32_t (*GameDllDebugFn)(WindowHandle window, uint32_t value);
typedef int32_t (*GameArgcArgvFn)(int32_t argc, char** argv);

// Bound by name in this order; all null until bound. ArgcArgv is optional,
// the other six are required.
struct GameDllEntries {
  GameDllInitFn Init;
  GameDllCleanupFn Cleanup;
  GameDllHandleMessageFn HandleMessage;
  GameDllAbortFn Abort;
  GameDllReportFn Report;
  GameDllDebugFn Debug;
  GameArgcArgvFn ArgcArgv;
};

#endif
