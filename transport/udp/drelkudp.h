#ifndef DRELKUDP_DRELKUDP_H
#define DRELKUDP_DRELKUDP_H

#include <windows.h>

// Results of the game-library exports.
enum GameDllResult : int {
  GAMEDLL_OK = 0,
  GAMEDLL_ERR_NO_MEMORY = 2,  // the transport or one of its parts
  GAMEDLL_ERR_NO_BRIDGE = 3,  // nodvxd.dll or one of its functions missing
  GAMEDLL_ERR_NOT_MINE = 4,   // another window or message, or no transport
  GAMEDLL_ERR_DEVICE = 5,     // the node device did not initialise
};

// The exports of DRELKUDP.dll: plain functions, the caller cleans the stack.
// The parameters that are not named are passed by the launcher and not read.
extern "C" {
// Runs the whole game: builds the transport, starts the game given to
// GameArgcArgv, waits for its end and tears the transport down.
int GameDLLInit(HWND window, UINT message, int);
// Services the transport's queues; the launcher calls it on its window
// thread for every `message` that reaches `window`.
int GameDLLHandleMessage(HWND window, UINT message, WPARAM wParam,
                         LPARAM lParam);
// Keeps the launcher's argument vector for GameDLLInit; returns the count.
int GameArgcArgv(int argc, char** argv);
int GameDLLCleanup();
int GameDLLAbort();
int GameDLLReport(int, char*, int, char*, int);
int GameDLLDebug(HWND, int);
}

#endif
