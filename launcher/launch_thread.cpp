/*
 * Runs the game launch on its own thread. LaunchThreadProc posts status texts to the frame and
 * loads the library named by the first program argument under a fault guard. It may join the
 * online service game, then binds the library's exports into g_gameDll and calls Init. After that
 * it calls Report, Debug and Cleanup under guards, unbinds the library, records the outcome in
 * g_launchResult and closes the frame. ForwardGameMessage shares g_gameDll with this thread, and
 * the platform's game-message lock keeps a forwarded call apart from binding and clearing the
 * entries.
 */
#include "launch_thread.h"

#include <cstring>

#include "launch_messages.h"
#include "service_binder.h"

GameDllEntries g_gameDll;
// Written only by this thread's code. Being atomic, it can be read from another thread without a
// lock.
std::atomic<LaunchResult> g_launchResult{LAUNCH_RESULT_NONE};
WindowHandle g_hFrameWnd;
char g_reportBufferA[REPORT_BUFFER_SIZE];
char g_reportBufferB[REPORT_BUFFER_SIZE];
LaunchPlatform* g_launchPlatform;

namespace {

const uint32_t GAME_DEFINITION_SIZE = 1100;
const uint32_t GAME_DEFINITION_DETAILS = 36;

// Carries the path into, and the module out of, runGuarded's context pointer. The module stays
// null if the load faults.
struct LibraryLoad {
  const char* path;
  ModuleHandle module;
};

void loadLibrary(void* context) {
  auto* load = static_cast<LibraryLoad*>(context);
  load->module = g_launchPlatform->loadLibrary(load->path);
}

void callReport(void*) {
  g_gameDll.Report(0, g_reportBufferA, REPORT_BUFFER_SIZE, g_reportBufferB,
                   REPORT_BUFFER_SIZE);
}

void callDebug(void*) { g_gameDll.Debug(g_hFrameWnd, 0); }

void callCleanup(void*) { g_gameDll.Cleanup(); }

template <typename Function>
Function lookUp(ModuleHandle module, const char* name) {
  return reinterpret_cast<Function>(g_launchPlatform->lookUp(module, name));
}

void bindGameDll(ModuleHandle module) {
  g_launchPlatform->lockGameMessages();
  g_gameDll.Init = lookUp<GameDllInitFn>(module, "GameDLLInit");
  g_gameDll.Cleanup = lookUp<GameDllCleanupFn>(module, "GameDLLCleanup");
  g_gameDll.HandleMessage =
      lookUp<GameDllHandleMessageFn>(module, "GameDLLHandleMessage");
  g_gameDll.Abort = lookUp<GameDllAbortFn>(module, "GameDLLAbort");
  g_gameDll.Report = lookUp<GameDllReportFn>(module, "GameDLLReport");
  g_gameDll.Debug = lookUp<GameDllDebugFn>(module, "GameDLLDebug");
  g_gameDll.ArgcArgv = lookUp<GameArgcArgvFn>(module, "GameArgcArgv");
  g_launchPlatform->unlockGameMessages();
}

// ArgcArgv keeps its value.
void unbindRequiredEntries() {
  g_launchPlatform->lockGameMessages();
  GameArgcArgvFn argcArgv = g_gameDll.ArgcArgv;
  // A value-initialised GameDllEntries has all seven entries null; ArgcArgv is then put back.
  g_gameDll = GameDllEntries();
  g_gameDll.ArgcArgv = argcArgv;
  g_launchPlatform->unlockGameMessages();
}

bool requiredEntriesBound() {
  return g_gameDll.Init && g_gameDll.Cleanup && g_gameDll.HandleMessage &&
         g_gameDll.Abort && g_gameDll.Report && g_gameDll.Debug;
}

// The online service's start and end, around the game.
void joinServiceGame(char* definition) {
  SetServiceLibraryName("zarplay.dll");
  g_serviceAcquireResult = AcquireServiceLibrary();
  // A nonzero result stops the join here. leaveServiceGame checks the same result, so it then
  // releases nothing.
  if (g_serviceAcquireResult != 0) {
    return;
  }
  auto loadGameDef = reinterpret_cast<ZPLoadGameDefFn>(
      g_serviceFunctions[SERVICE_LOAD_GAME_DEF]);
  if (loadGameDef) {
    loadGameDef(definition, GAME_DEFINITION_SIZE);
  }
  auto joinGame =
      reinterpret_cast<ZPJoinGameFn>(g_serviceFunctions[SERVICE_JOIN_GAME]);
  if (joinGame) {
    uint32_t game;
    // The definition's leading uint32_t goes to the join call together with the bytes from
    // GAME_DEFINITION_DETAILS on. memcpy reads that value whatever the buffer's alignment. If
    // there is no load entry, the definition stays all zeros.
    memcpy(&game, definition, sizeof(game));
    joinGame(game, definition + GAME_DEFINITION_DETAILS);
  }
}

void leaveServiceGame() {
  if (g_serviceAcquireResult == 0) {
    ReleaseServiceLibrary();
  }
}

void post(uint32_t message, uintptr_t wParam, const char* text) {
  g_launchPlatform->postMessage(g_hFrameWnd, message, wParam,
                                reinterpret_cast<intptr_t>(text));
}

uint32_t failLaunch() {
  // The close message's wParam carries the result code.
  g_launchResult = LAUNCH_RESULT_NO_LIBRARY;
  g_launchPlatform->postMessage(g_hFrameWnd, CLOSE_WINDOW_MESSAGE,
                                LAUNCH_RESULT_NO_LIBRARY, 0);
  return 0;
}

}  // namespace

uint32_t LaunchThreadProc(void*) {
  LaunchPlatform& platform = *g_launchPlatform;
  post(WM_LAUNCH_STATUS, LAUNCH_STATUS_PANE, "Loading...");
  post(WM_LAUNCH_STATUS, LAUNCH_STATUS_TITLE, "Launching Drelk");
  platform.sleep(100);

  int argc = platform.argumentCount();
  char** argv = platform.argumentVector();
  // argv[1] is used only when it exists; otherwise the path is null.
  LibraryLoad load = {argc > 1 ? argv[1] : nullptr, nullptr};
  platform.runGuarded(loadLibrary, &load);
  if (!load.module) {
    return failLaunch();
  }

  char gameDefinition[GAME_DEFINITION_SIZE] = {};
  if (g_useService) {
    // The service game is joined before the exports are bound.
    joinServiceGame(gameDefinition);
  }

  bindGameDll(load.module);
  // Lacking any of the six required entries gives the same result as a library that did not load.
  if (!requiredEntriesBound()) {
    return failLaunch();
  }
  if (g_gameDll.ArgcArgv) {
    g_gameDll.ArgcArgv(argc, argv);
  }
  // Init's return value alone decides between INIT_FAILED and DONE. While it runs, messages that
  // the frame forwards reach HandleMessage.
  int32_t initResult = g_gameDll.Init(g_hFrameWnd, WM_GAME_DLL, 0);

  // No WM_GAME_DLL reaches the library from here on, nor one still under way.
  platform.lockGameMessages();
  // Because the entry is cleared under the lock, a forwarded call already under way finishes
  // first.
  g_gameDll.HandleMessage = nullptr;
  platform.unlockGameMessages();

  // Emptying the buffers first means a Report that faults or writes nothing leaves empty texts.
  g_reportBufferA[0] = 0;
  g_reportBufferB[0] = 0;
  // Each call is guarded on its own, so a fault in one does not stop the others.
  platform.runGuarded(callReport, nullptr);
  platform.runGuarded(callDebug, nullptr);
  platform.runGuarded(callCleanup, nullptr);

  unbindRequiredEntries();

  if (g_useService) {
    leaveServiceGame();
  }
  g_launchResult =
      initResult != 0 ? LAUNCH_RESULT_INIT_FAILED : LAUNCH_RESULT_DONE;
  // Success closes with wParam 0, unlike failLaunch.
  platform.postMessage(g_hFrameWnd, CLOSE_WINDOW_MESSAGE, 0, 0);
  return 0;
}

int16_t ForwardGameMessage(WindowHandle window, uint32_t message,
                           uintptr_t wParam, intptr_t lParam) {
  g_launchPlatform->lockGameMessages();
  GameDllHandleMessageFn handleMessage = g_gameDll.HandleMessage;
  int32_t result =
      handleMessage ? handleMessage(window, message, wParam, lParam) : 0;
  g_launchPlatform->unlockGameMessages();
  // Keeps the low 16 bits as a signed value: 0x12345 gives 0x2345, and 0x8001 gives -32767. The
  // result is 0 when no handler is bound.
  return static_cast<int16_t>(result & 0xFFFF);
}
