// DRELKUDP.dll as the launcher uses it: its exports; GameDLLInit's failures,
// each in a directory of its own with the bridge it names (or none), run by
// fake_launcher.exe; and games on the simulated device (the nodvxd.dll beside
// this program), with a window thread that forwards the device's messages.
#include <windows.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "drelkudp_library.h"
#include "export_directory.h"
#include "import_patch.h"
#include "launcher_window.h"
#include "temporary_directory.h"

namespace {

constexpr UINT WM_GAME_DLL = 2024;
constexpr DWORD WAIT_MS = 20000;
const std::string LIBRARY = "DRELKUDP.dll";

// The launcher's arguments for a game of the simulated DOS game, which
// puts a datagram into the send queue of socket slot 5 and ends.
std::vector<std::string> sendingGame() {
  return {"dlaunch.exe", LIBRARY,
          besideThisProgram("simulated_dos_game_helper.exe"), "send", "5",
          "hello"};
}

class DrelkudpTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library.load(besideThisProgram(LIBRARY).c_str()));
  }

  DrelkudpLibrary library;
};

TEST_F(DrelkudpTest, ExportsTheSevenFunctionsByNameWithTheirOrdinals) {
  std::string moduleName;
  std::map<std::string, DWORD> ordinals =
      exportedOrdinals(library.module, &moduleName);

  EXPECT_EQ("DRELKUDP.dll", moduleName);
  std::map<std::string, DWORD> expected = {
      {"GameDLLInit", 1},  {"GameDLLCleanup", 2}, {"GameDLLHandleMessage", 3},
      {"GameDLLAbort", 4}, {"GameDLLReport", 5},  {"GameDLLDebug", 6},
      {"GameArgcArgv", 7},
  };
  EXPECT_EQ(expected, ordinals);
  for (const auto& [name, ordinal] : expected) {
    EXPECT_EQ(GetProcAddress(library.module, name.c_str()),
              GetProcAddress(library.module, MAKEINTRESOURCEA(ordinal)))
        << name;
  }
}

TEST_F(DrelkudpTest, TheOtherExportsAnswerAsTheLauncherExpects) {
  LauncherWindow window;
  char first[2000];
  char second[2000];
  memset(first, 'Z', sizeof(first));
  memset(second, 'Z', sizeof(second));
  char argument[] = "dlaunch.exe";
  char* argv[] = {argument, argument, argument, nullptr};

  EXPECT_EQ(0, library.cleanup());
  EXPECT_EQ(0, library.abort());
  EXPECT_EQ(0, library.report(0, first, sizeof(first), second, sizeof(second)));
  EXPECT_EQ(std::string(sizeof(first), 'Z'), std::string(first, sizeof(first)));
  EXPECT_EQ(std::string(sizeof(second), 'Z'), std::string(second, sizeof(second)));
  EXPECT_EQ(1, library.debug(window.handle, 0));
  EXPECT_EQ(3, library.argcArgv(3, argv));
  // No transport: nothing is the library's.
  EXPECT_EQ(GAMEDLL_ERR_NOT_MINE,
            library.handleMessage(window.handle, WM_GAME_DLL, 25, 0));
}

TEST(DrelkudpInitTest, FailuresGiveTheirCodeAndReleaseWhatWasMade) {
  std::string pools;
  for (int q = 0; q < 58; ++q) {
    pools += " 0/0";
  }
  pools += " 20/64 32/128 16/256 8/512 4/1024 4/2048";
  std::vector<std::string> initAndUninit = {
      "ZGenInitVxD window=@ message=2024 totalBytes=30000 device=0 "
      "queueBase=0 pools:" + pools,
      "ZGenUninitVxD device=5eed0001 value=@"};
  struct Case {
    const char* what;
    const char* bridge;  // the build placed as nodvxd.dll; null: none
    bool emptyDevice;    // its ZGenInitVxD gives a device without free nodes
    int result;
    std::vector<std::string> calls;  // "@" stands for the window's handle
  } cases[] = {
      {"no nodvxd.dll", nullptr, false, GAMEDLL_ERR_NO_BRIDGE, {}},
      {"a bridge without ZGenMoveTo", "recording_nodvxd_incomplete.dll", false,
       GAMEDLL_ERR_NO_BRIDGE, {}},
      {"ZGenInitVxD fails after the open", "recording_nodvxd.dll", false,
       GAMEDLL_ERR_DEVICE, initAndUninit},
      // No node for the socket table: nothing more is built, no thread
      // started, and the device is released.
      {"no free node for the socket table", "recording_nodvxd.dll", true,
       GAMEDLL_ERR_DEVICE, initAndUninit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory directory;
    ASSERT_TRUE(directory.place(besideThisProgram(LIBRARY), LIBRARY));
    ASSERT_TRUE(directory.place(besideThisProgram("fake_launcher.exe"),
                                "fake_launcher.exe"));
    if (c.bridge) {
      ASSERT_TRUE(directory.place(besideThisProgram(c.bridge), "nodvxd.dll"));
    }
    std::string log = directory.file("bridge.log");
    SetEnvironmentVariableA("RECORDING_NODVXD_LOG", log.c_str());
    SetEnvironmentVariableA("RECORDING_NODVXD_EMPTY", c.emptyDevice ? "1" : nullptr);
    ChildProcess launcher;
    ASSERT_TRUE(launcher.startAt(directory.file("fake_launcher.exe"),
                                 directory.file(LIBRARY) + " GAME",
                                 directory.path()));
    DWORD exitCode = 0xDEAD;
    ASSERT_TRUE(launcher.finish(WAIT_MS, &exitCode));
    SetEnvironmentVariableA("RECORDING_NODVXD_LOG", nullptr);
    SetEnvironmentVariableA("RECORDING_NODVXD_EMPTY", nullptr);

    EXPECT_EQ(DWORD(c.result), exitCode) << launcher.output();
    char window[16] = {};
    ASSERT_EQ(1, sscanf(launcher.output().c_str(), "window %15s", window));
    std::vector<std::string> calls;
    std::ifstream file(log);
    for (std::string line; std::getline(file, line);) {
      calls.push_back(line);
    }
    std::vector<std::string> expected;
    for (std::string call : c.calls) {
      for (size_t at; (at = call.find('@')) != std::string::npos;) {
        call.replace(at, 1, window);
      }
      expected.push_back(call);
    }
    EXPECT_EQ(expected, calls);
  }
}

HANDLE WINAPI NoEvent(LPSECURITY_ATTRIBUTES, BOOL, BOOL, LPCSTR) {
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return nullptr;
}

HANDLE WINAPI NoThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE,
                       LPVOID, DWORD, LPDWORD) {
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return nullptr;
}

// The receive thread's stop event or the thread itself cannot be made (the
// call fails in DRELKUDP.dll's imports): the transport does not stand.
// GameDLLInit answers 2 at once and starts no game, and the device is
// released: the next game opens it again.
TEST_F(DrelkudpTest, WithoutItsStopEventOrReceiveThreadTheTransportDoesNotStand) {
  struct Case {
    const char* function;
    void* failing;
  } cases[] = {
      {"CreateEventA", reinterpret_cast<void*>(&NoEvent)},
      {"CreateThread", reinterpret_cast<void*>(&NoThread)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    LauncherWindow window;
    {
      ImportPatch failing(library.module, "KERNEL32.dll", c.function, c.failing);
      ASSERT_TRUE(failing.patched());

      EXPECT_EQ(GAMEDLL_ERR_NO_MEMORY,
                window.RunGame(library, sendingGame(), WAIT_MS));
      // The game's datagram was never announced: it did not run.
      EXPECT_TRUE(window.forwarded.empty());
    }
    EXPECT_EQ(GAMEDLL_OK, window.RunGame(library, sendingGame(), WAIT_MS));
    EXPECT_EQ(1u, window.forwarded.size());
  }
}

// The launcher's two threads: GameDLLInit runs the game on a launch thread
// while this thread, the window's, forwards every message 2024 to
// GameDLLHandleMessage.
TEST_F(DrelkudpTest, AGameRunsWhileTheWindowThreadServicesTheQueues) {
  LauncherWindow window;

  int result = window.RunGame(library, sendingGame(), WAIT_MS);

  EXPECT_EQ(GAMEDLL_OK, result);
  // The game's datagram in the send queue of slot 5 was announced, and the
  // transport took the message.
  EXPECT_EQ(1u, window.forwarded.size());
  for (const LauncherWindow::Forwarded& message : window.forwarded) {
    EXPECT_EQ(25u, message.wParam);
    EXPECT_EQ(GAMEDLL_OK, message.result);
  }
  EXPECT_EQ(GAMEDLL_ERR_NOT_MINE,
            library.handleMessage(window.handle, WM_GAME_DLL, 25, 0));
}

// A window thread that keeps calling GameDLLHandleMessage while games start
// and end: a pass never reaches a transport whose teardown has begun, and
// once GameDLLInit has returned every call answers 4.
TEST_F(DrelkudpTest, PassesNeverReachATransportBeingTornDown) {
  constexpr int ROUNDS = 25;
  LauncherWindow window;
  // Odd while GameDLLInit runs, even between the rounds.
  std::atomic<int> phase(0);
  std::atomic<bool> stop(false);
  std::atomic<int> serviced(0);
  std::atomic<int> wrong(0);
  std::thread windowThread([&] {
    while (!stop) {
      int before = phase;
      int result = library.handleMessage(window.handle, WM_GAME_DLL, 25, 0);
      bool noGame = before % 2 == 0 && phase == before;
      serviced += result == GAMEDLL_OK;
      wrong += result != GAMEDLL_OK &&
               result != GAMEDLL_ERR_NOT_MINE;
      wrong += noGame && result != GAMEDLL_ERR_NOT_MINE;
    }
  });
  for (int round = 0; round < ROUNDS; ++round) {
    phase = 2 * round + 1;
    EXPECT_EQ(GAMEDLL_OK, library.runGame(window.handle, sendingGame()));
    phase = 2 * round + 2;
  }
  stop = true;
  windowThread.join();

  EXPECT_EQ(0, wrong);
  EXPECT_GT(serviced, 0);
}

}  // namespace
