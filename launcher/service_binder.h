#ifndef DLAUNCH_SERVICE_BINDER_H
#define DLAUNCH_SERVICE_BINDER_H

#include <cstdint>

#include "launch_platform.h"

// The binder for the online service's client library: loads it by file
// name, binds its functions by name, counts acquisitions and starts and
// stops the library. The launch thread's service path that uses it is
// switched off (g_useService is 0 and nothing sets it). It runs on
// g_launchPlatform.

const int SERVICE_FUNCTION_COUNT = 77;

// The indexes of the functions that the launcher calls.
enum ServiceFunction {
  SERVICE_ZARPLAY_INIT = 0,
  SERVICE_ZARPLAY_DESTROY = 1,
  SERVICE_LOAD_GAME_DEF = 5,
  SERVICE_JOIN_GAME = 6,
};

typedef int32_t (*ZarplayInitFn)();
typedef int32_t (*ZarplayDestroyFn)();
typedef int32_t (*ZPLoadGameDefFn)(void* definition, uint32_t size);
typedef int32_t (*ZPJoinGameFn)(uint32_t game, void* details);

// Names by index (57 and 58 are empty); slot 77 is g_serviceLibName.
extern const char* ServiceFunctionNames[SERVICE_FUNCTION_COUNT + 1];
// The file that the next first acquisition loads; "ZARPLAY.DLL" at start.
extern const char*& g_serviceLibName;
// One entry per index, null until bound.
extern ExportAddress g_serviceFunctions[SERVICE_FUNCTION_COUNT];
extern ModuleHandle g_hServiceLib;
extern int32_t g_serviceRefCount;
extern int32_t g_useService;
// The launch thread's acquisition result; 1 until it acquires.
extern int32_t g_serviceAcquireResult;

// The function's address, or null after a "Warning" box naming it.
ExportAddress LoadServiceFunction(ModuleHandle module, const char* name);
const char* ServiceFunctionName(int index);
// 1 when the library loaded (also with names missing), 0 when it did not.
int BindServiceLibrary(const char* fileName);
// The caller keeps the text alive. Always 0.
int SetServiceLibraryName(const char* fileName);
// 0 acquired, -1 the library did not load.
int16_t AcquireServiceLibrary();
int16_t ReleaseServiceLibrary();

#endif
