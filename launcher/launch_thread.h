#ifndef DLAUNCH_LAUNCH_THREAD_H
#define DLAUNCH_LAUNCH_THREAD_H

#include <atomic>
#include <cstdint>

#include "game_dll_entries.h"
#include "launch_platform.h"

// The outcome of the one launch; the exit code follows from it.
enum LaunchResult : int32_t {
  LAUNCH_RESULT_NONE = 0,         // not finished yet
  LAUNCH_RESULT_INIT_FAILED = 1,  // GameDLLInit returned non-zero, or no
                                  // launch could take place at all
  LAUNCH_RESULT_DONE = 2,         // GameDLLInit returned 0
  LAUNCH_RESULT_NO_LIBRARY = 3,   // no library, or a required export missing
};

const uint32_t REPORT_BUFFER_SIZE = 2000;

extern GameDllEntries g_gameDll;
extern std::atomic<LaunchResult> g_launchResult;
// Set by the frame window before it starts the launch thread.
extern WindowHandle g_hFrameWnd;
// Handed to GameDLLReport; nothing reads them.
extern char g_reportBufferA[REPORT_BUFFER_SIZE];
extern char g_reportBufferB[REPORT_BUFFER_SIZE];
// What the launch thread runs on; set before the thread starts.
extern LaunchPlatform* g_launchPlatform;

// The launch thread: binds the transport library named by argument 1, runs
// the game through it, records the outcome and closes the frame window. The
// parameter is not read; the result is always 0.
uint32_t LaunchThreadProc(void* parameter);

// Hands one WM_GAME_DLL to the library while it is bound; 0 otherwise. The
// library's result is cut to its low 16 bits, taken as signed.
int16_t ForwardGameMessage(WindowHandle window, uint32_t message,
                           uintptr_t wParam, intptr_t lParam);

#endif
