/*
 * Drives LaunchThreadProc and ForwardGameMessage against a recording platform and a library whose
 * exports are plain functions in this file, then compares the platform's journal line by line with
 * the expected calls. Each export records its call through called(), so the journal interleaves
 * platform steps (posts, loads, lock and unlock) with library calls in the order they happened.
 * use() resets every global the launch thread reads before each run, since the code under test
 * keeps its state in globals. Expected journals are assembled with joined() from the shared pieces
 * STATUS_POSTS, BINDING and afterInit().
 */
#include "launch_thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "hex_text.h"
#include "launch_messages.h"
#include "recording_launch_platform.h"
#include "service_binder.h"
#include "stand_in_service_exports.h"

namespace {

const char* const LIBRARY = "C:\\game\\DRELKUDP.dll";
// The frame window's handle; HexText writes it as 5150, which is how the expected journal lines
// name it.
WindowHandle const FRAME = reinterpret_cast<WindowHandle>(0x5150);

// The stand-in transport library: each export writes its call to the
// journal and does what the test set.
struct StandInLibrary {
  // Returned by GameDLLInit; in the tests below only 0 leads to LAUNCH_RESULT_DONE.
  int32_t initResult = 0;
  int32_t handleResult = 0;
  std::string faulting;        // the export that faults
  int handleMilliseconds = 0;  // how long GameDLLHandleMessage takes
  // Runs inside GameDLLInit before it returns, so a test can act while the launch thread is inside
  // the library.
  std::function<void()> duringInit;
};
// Reset by use() for every run; the exports read it directly because they are plain functions with
// no context.
StandInLibrary library;
// The platform the exports journal into; set by use() together with g_launchPlatform.
RecordingLaunchPlatform* platform;

// Records the call before throwing, so a faulting export still shows in the journal, and the
// expectations put the platform's "fault caught" line straight after it.
void called(const std::string& name, const std::string& arguments) {
  platform->record(name + " " + arguments);
  if (library.faulting == name) {
    throw SimulatedFault();
  }
}

int32_t gameDllInit(WindowHandle window, uint32_t message, uint32_t reserved) {
  called("GameDLLInit", HexText(reinterpret_cast<uintptr_t>(window)) + " " +
                            std::to_string(message) + " " +
                            std::to_string(reserved));
  if (library.duringInit) {
    library.duringInit();
  }
  return library.initResult;
}
int32_t gameDllCleanup() {
  called("GameDLLCleanup", "");
  return 0;
}
int32_t gameDllHandleMessage(WindowHandle window, uint32_t message,
                             uintptr_t wParam, intptr_t lParam) {
  called("GameDLLHandleMessage", HexText(reinterpret_cast<uintptr_t>(window)) +
                                     " " + std::to_string(message) + " " +
                                     std::to_string(wParam) + " " +
                                     std::to_string(lParam));
  // The sleep comes before the "returns" line, so a test running another thread can tell whether a
  // later step waited for this call to finish.
  std::this_thread::sleep_for(
      std::chrono::milliseconds(library.handleMilliseconds));
  platform->record("GameDLLHandleMessage returns");
  return library.handleResult;
}
int32_t gameDllAbort() {
  called("GameDLLAbort", "");
  return 0;
}
// Both texts are printed between brackets; the tests expect [] for each, so the buffers start with
// a zero byte when handed over even though use() filled them with letters.
int32_t gameDllReport(uint32_t value, char* textA, uint32_t sizeA, char* textB,
                      uint32_t sizeB) {
  called("GameDLLReport", std::to_string(value) + " [" + textA + "] " +
                              std::to_string(sizeA) + " [" + textB + "] " +
                              std::to_string(sizeB));
  return 0;
}
int32_t gameDllDebug(WindowHandle window, uint32_t value) {
  called("GameDLLDebug", HexText(reinterpret_cast<uintptr_t>(window)) + " " +
                             std::to_string(value));
  return 1;
}
int32_t gameArgcArgv(int32_t argc, char** argv) {
  std::string arguments = std::to_string(argc);
  // Runs up to argv[argc] inclusive, so the journal line ends with "(null)" when the handed-on
  // vector is null-terminated.
  for (int i = 0; i <= argc; ++i) {
    arguments += std::string(" ") + (argv[i] ? argv[i] : "(null)");
  }
  called("GameArgcArgv", arguments);
  return argc;
}

// Turns an export function into the address form the recording platform hands back on lookUp.
template <typename Function>
ExportAddress address(Function function) {
  return reinterpret_cast<ExportAddress>(function);
}

// All seven exports; tests erase entries from a copy to model a library that lacks one.
std::map<std::string, ExportAddress> allExports() {
  return {
      {"GameDLLInit", address(gameDllInit)},
      {"GameDLLCleanup", address(gameDllCleanup)},
      {"GameDLLHandleMessage", address(gameDllHandleMessage)},
      {"GameDLLAbort", address(gameDllAbort)},
      {"GameDLLReport", address(gameDllReport)},
      {"GameDLLDebug", address(gameDllDebug)},
      {"GameArgcArgv", address(gameArgcArgv)},
  };
}

// One bind: seven lookUps in this order between a lock and an unlock. The failure cases expect all
// seven even when one export is absent, so every lookUp is made before the bind is judged.
const std::vector<std::string> BINDING = {
    "lock",
    "lookUp GameDLLInit",
    "lookUp GameDLLCleanup",
    "lookUp GameDLLHandleMessage",
    "lookUp GameDLLAbort",
    "lookUp GameDLLReport",
    "lookUp GameDLLDebug",
    "lookUp GameArgcArgv",
    "unlock",
};

// What the launch thread journals before it loads anything: two status posts to the frame, then a
// pause.
const std::vector<std::string> STATUS_POSTS = {
    "post 5150 2026 1 Loading...",
    "post 5150 2026 0 Launching Drelk",
    "sleep 100",
};

std::vector<std::string> joined(
    std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// The end of a run once GameDLLInit has returned.
std::vector<std::string> afterInit() {
  // The tail of every run that reached GameDLLInit, whatever Init returned: a lock and unlock,
  // Report with both sizes 2000, Debug on the frame, Cleanup, another lock and unlock, and the
  // final post to the frame.
  return {
      "lock",
      "unlock",
      "GameDLLReport 0 [] 2000 [] 2000",
      "GameDLLDebug 5150 0",
      "GameDLLCleanup ",
      "lock",
      "unlock",
      "post 5150 16 0 0",
  };
}

class LaunchThreadTest : public testing::Test {
 protected:
  // Argument 1 is LIBRARY, the path the launch thread loads; all four arguments are handed on to
  // GameArgcArgv.
  LaunchThreadTest()
      : recording({"C:\\launch\\dlaunch.exe", LIBRARY, "DRELK.EXE", "-net"}) {}

  void SetUp() override { use(recording); }

  // A run leaves the globals changed and several tests loop over runs in one fixture, so every
  // global the launch thread or the service binder reads is reset here.
  void use(RecordingLaunchPlatform& launchPlatform) {
    platform = &launchPlatform;
    g_launchPlatform = &launchPlatform;
    library = StandInLibrary();
    g_gameDll = GameDllEntries();
    g_launchResult = LAUNCH_RESULT_NONE;
    g_hFrameWnd = FRAME;
    // The service path stays off unless a test turns it on.
    g_useService = 0;
    g_serviceAcquireResult = 1;
    g_serviceRefCount = 0;
    g_hServiceLib = nullptr;
    std::fill(g_serviceFunctions, g_serviceFunctions + SERVICE_FUNCTION_COUNT,
              nullptr);
    SetServiceLibraryName("ZARPLAY.DLL");
    // Leaves the last byte alone; the letters would show in the journal if the buffers reached
    // GameDLLReport without being emptied.
    memset(g_reportBufferA, 'x', sizeof(g_reportBufferA) - 1);
    memset(g_reportBufferB, 'y', sizeof(g_reportBufferB) - 1);
  }

  // ArgcArgv is left out: the first test shows it keeps its value after the run.
  void expectUnbound() {
    EXPECT_EQ(nullptr, g_gameDll.Init);
    EXPECT_EQ(nullptr, g_gameDll.Cleanup);
    EXPECT_EQ(nullptr, g_gameDll.HandleMessage);
    EXPECT_EQ(nullptr, g_gameDll.Abort);
    EXPECT_EQ(nullptr, g_gameDll.Report);
    EXPECT_EQ(nullptr, g_gameDll.Debug);
  }

  RecordingLaunchPlatform recording;
};

TEST_F(LaunchThreadTest, RunsTheGameThroughTheLibraryInOrder) {
  recording.addLibrary(LIBRARY, allExports());

  // The result is 0 whatever the outcome; the outcome itself is read from g_launchResult.
  EXPECT_EQ(0u, LaunchThreadProc(nullptr));

  EXPECT_EQ(joined({STATUS_POSTS,
                    {std::string("load ") + LIBRARY},
                    BINDING,
                    {std::string("GameArgcArgv 4 C:\\launch\\dlaunch.exe ") +
                         LIBRARY + " DRELK.EXE -net (null)",
                     "GameDLLInit 5150 2024 0"},
                    afterInit()}),
            recording.journal());
  EXPECT_EQ(LAUNCH_RESULT_DONE, g_launchResult);
  expectUnbound();
  // GameArgcArgv stays bound after the run, unlike the six entries checked above.
  EXPECT_EQ(address(gameArgcArgv), address(g_gameDll.ArgcArgv));
}

TEST_F(LaunchThreadTest, TheLibraryPathAloneIsHandedOnWithTheProgramPath) {
  RecordingLaunchPlatform alone({"dlaunch.exe", LIBRARY});
  use(alone);
  alone.addLibrary(LIBRARY, allExports());

  LaunchThreadProc(nullptr);

  std::vector<std::string> journal = alone.journal();
  std::string handedOn =
      std::string("GameArgcArgv 2 dlaunch.exe ") + LIBRARY + " (null)";
  // With two arguments, argc is 2 and argv ends right after the library path.
  EXPECT_EQ(1, std::count(journal.begin(), journal.end(), handedOn));
  EXPECT_EQ(LAUNCH_RESULT_DONE, g_launchResult);
}

TEST_F(LaunchThreadTest,
       WithoutTheLibraryItClosesWithNoLibraryAndCallsNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    const char* missingExport;
    bool loadFaults;
  };
  // Each case lacks something the bind needs: argument 1, the file, a load that completes, or one
  // required export; GameArgcArgv is not among them, as the next test shows.
  const Case cases[] = {
      {"no argument", {"dlaunch.exe"}, nullptr, false},
      {"no library", {"dlaunch.exe", "C:\\absent.dll"}, nullptr, false},
      {"load faults", {"dlaunch.exe", LIBRARY}, nullptr, true},
      {"no Init", {"dlaunch.exe", LIBRARY}, "GameDLLInit", false},
      {"no Cleanup", {"dlaunch.exe", LIBRARY}, "GameDLLCleanup", false},
      {"no HandleMessage",
       {"dlaunch.exe", LIBRARY},
       "GameDLLHandleMessage",
       false},
      {"no Abort", {"dlaunch.exe", LIBRARY}, "GameDLLAbort", false},
      {"no Report", {"dlaunch.exe", LIBRARY}, "GameDLLReport", false},
      {"no Debug", {"dlaunch.exe", LIBRARY}, "GameDLLDebug", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    RecordingLaunchPlatform failing(test.arguments);
    use(failing);
    std::map<std::string, ExportAddress> exports = allExports();
    if (test.missingExport) {
      exports.erase(test.missingExport);
    }
    failing.addLibrary(LIBRARY, exports);
    if (test.loadFaults) {
      failing.faultOnLoad(LIBRARY);
    }

    EXPECT_EQ(0u, LaunchThreadProc(nullptr));

    std::string load = "load ";
    // With no argument 1 the thread still asks to load, with a null path.
    load += test.arguments.size() > 1 ? test.arguments[1] : "(null)";
    std::vector<std::string> loading = {load};
    // A faulting load is caught and journaled, and no lookUp follows it.
    if (test.loadFaults) {
      loading.push_back("fault caught");
    }
    std::vector<std::string> binding;
    // A missing export fails the bind only after the full lookUp sequence.
    if (test.missingExport) {
      binding = BINDING;
    }
    // No library call, no further lock and no more status after the bind: the only step left is
    // the post to the frame with 3.
    EXPECT_EQ(joined({STATUS_POSTS, loading, binding, {"post 5150 16 3 0"}}),
              failing.journal());
    EXPECT_EQ(LAUNCH_RESULT_NO_LIBRARY, g_launchResult);
  }
}

TEST_F(LaunchThreadTest, WithoutArgcArgvTheGameStillRuns) {
  std::map<std::string, ExportAddress> exports = allExports();
  exports.erase("GameArgcArgv");
  recording.addLibrary(LIBRARY, exports);
  // A non-zero Init result; the absent GameArgcArgv changes neither the tail nor the outcome,
  // which follows from Init alone.
  library.initResult = 5;

  LaunchThreadProc(nullptr);

  EXPECT_EQ(joined({STATUS_POSTS,
                    {std::string("load ") + LIBRARY},
                    BINDING,
                    {"GameDLLInit 5150 2024 0"},
                    afterInit()}),
            recording.journal());
  EXPECT_EQ(LAUNCH_RESULT_INIT_FAILED, g_launchResult);
  EXPECT_EQ(nullptr, g_gameDll.ArgcArgv);
}

TEST_F(LaunchThreadTest, InitsResultDecidesTheOutcomeAndTheEndStepsAllRun) {
  // Only 0 gives LAUNCH_RESULT_DONE; 2, 3, 5, -1 and INT32_MIN all count as a failed init.
  const struct {
    int32_t initResult;
    LaunchResult expected;
  } cases[] = {
      {0, LAUNCH_RESULT_DONE},         {2, LAUNCH_RESULT_INIT_FAILED},
      {3, LAUNCH_RESULT_INIT_FAILED},  {5, LAUNCH_RESULT_INIT_FAILED},
      {-1, LAUNCH_RESULT_INIT_FAILED}, {INT32_MIN, LAUNCH_RESULT_INIT_FAILED},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.initResult);
    RecordingLaunchPlatform run({"dlaunch.exe", LIBRARY});
    use(run);
    run.addLibrary(LIBRARY, allExports());
    library.initResult = test.initResult;

    LaunchThreadProc(nullptr);

    std::vector<std::string> journal = run.journal();
    // Only the tail is compared; the start of the journal is covered by the first test.
    std::vector<std::string> end(journal.end() - afterInit().size(),
                                 journal.end());
    EXPECT_EQ(afterInit(), end);
    EXPECT_EQ(test.expected, g_launchResult);
  }
}

TEST_F(LaunchThreadTest, AFaultInAGuardedCallIsSwallowedAndTheRestRuns) {
  // Report, Debug and Cleanup are the calls made after Init; a fault in any of them is caught, the
  // remaining steps still run and the outcome is still set by Init's result alone.
  for (const char* faulting :
       {"GameDLLReport", "GameDLLDebug", "GameDLLCleanup"}) {
    for (int32_t initResult : {0, 3}) {
      SCOPED_TRACE(std::string(faulting) + " " + std::to_string(initResult));
      RecordingLaunchPlatform run({"dlaunch.exe", LIBRARY});
      use(run);
      run.addLibrary(LIBRARY, allExports());
      library.faulting = faulting;
      library.initResult = initResult;

      LaunchThreadProc(nullptr);

      std::vector<std::string> expected = afterInit();
      // The catch is journaled right after the faulting call, e.g. "GameDLLDebug 5150 0" then
      // "fault caught", so one line goes in after the first match.
      for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].compare(0, strlen(faulting), faulting) == 0) {
          expected.insert(expected.begin() + i + 1, "fault caught");
          break;
        }
      }
      std::vector<std::string> journal = run.journal();
      std::vector<std::string> end(journal.end() - expected.size(),
                                   journal.end());
      EXPECT_EQ(expected, end);
      EXPECT_EQ(initResult ? LAUNCH_RESULT_INIT_FAILED : LAUNCH_RESULT_DONE,
                g_launchResult);
      expectUnbound();
    }
  }
}

TEST_F(LaunchThreadTest, ForwardingReachesTheLibraryOnlyWhileItIsBound) {
  // Nothing bound: the forward still takes and releases the lock and returns 0.
  EXPECT_EQ(0, ForwardGameMessage(FRAME, 2024, 7, 9));
  EXPECT_EQ(std::vector<std::string>({"lock", "unlock"}), recording.journal());

  // Binding HandleMessage by hand is enough for a forward; the other entries stay null.
  g_gameDll.HandleMessage = gameDllHandleMessage;
  const struct {
    int32_t libraryResult;
    int16_t forwarded;
  } cases[] = {{0, 0}, {4, 4}, {0x10004, 4}, {0x8000, -32768}, {-1, -1}};
  for (const auto& test : cases) {
    library.handleResult = test.libraryResult;
    EXPECT_EQ(test.forwarded, ForwardGameMessage(FRAME, 2024, 7, 9))
        << test.libraryResult;
  }
  std::vector<std::string> journal = recording.journal();
  // Entries 0 and 1 are the unbound forward and entry 2 is the next lock, so the library call is
  // journaled while the lock is held.
  EXPECT_EQ("GameDLLHandleMessage 5150 2024 7 9", journal[3]);

  recording.addLibrary(LIBRARY, allExports());
  LaunchThreadProc(nullptr);
  // After a full run the entries are unbound again, so a forward is back to lock, unlock and 0.
  size_t before = recording.journal().size();
  EXPECT_EQ(0, ForwardGameMessage(FRAME, 2024, 7, 9));

  journal = recording.journal();
  EXPECT_EQ(std::vector<std::string>({"lock", "unlock"}),
            std::vector<std::string>(journal.begin() + before, journal.end()));
}

// A WM_GAME_DLL that the window's thread is handing on when GameDLLInit
// returns: the library is unbound, and torn down further, only after it.
TEST_F(LaunchThreadTest, AForwardUnderWayHoldsOffTheUnbindingUntilItReturns) {
  recording.addLibrary(LIBRARY, allExports());
  // Long enough that the launch thread reaches its steps after Init while the forwarded call is
  // still under way.
  library.handleMilliseconds = 300;
  std::thread windowThread;
  // Starts the window's forward from inside Init and spins until the library has journaled the
  // call, so the forward holds the lock before Init returns.
  library.duringInit = [this, &windowThread] {
    windowThread = std::thread([] { ForwardGameMessage(FRAME, 2024, 1, 2); });
    for (;;) {
      std::vector<std::string> journal = recording.journal();
      if (std::count(journal.begin(), journal.end(),
                     "GameDLLHandleMessage 5150 2024 1 2")) {
        break;
      }
      std::this_thread::yield();
    }
  };

  LaunchThreadProc(nullptr);
  // The forward's thread is created inside Init and the lambda captured it by reference, so it is
  // joined here once the run is over.
  windowThread.join();

  std::vector<std::string> journal = recording.journal();
  auto returned =
      std::find(journal.begin(), journal.end(), "GameDLLHandleMessage returns");
  auto report = std::find(journal.begin(), journal.end(),
                          "GameDLLReport 0 [] 2000 [] 2000");
  ASSERT_NE(journal.end(), returned);
  ASSERT_NE(journal.end(), report);
  // The forwarded call returned before Report, so the launch thread waited for it before its end
  // steps.
  EXPECT_LT(returned, report);
}

// The switch is never on in the program; the path is there all the same.
TEST_F(LaunchThreadTest, TheServicePathJoinsBeforeTheGameAndLeavesAfterIt) {
  recording.addLibrary(LIBRARY, allExports());
  // Registered in lower case, the form the service load is expected under.
  recording.addLibrary("zarplay.dll", StandInServiceExports(recording));
  g_useService = 1;

  LaunchThreadProc(nullptr);

  std::vector<std::string> journal = recording.journal();
  std::vector<std::string> calls;
  // Keeps only loads, frees and library calls, so lock, unlock, post and sleep lines do not matter
  // here.
  for (const std::string& line : journal) {
    if (line.compare(0, 5, "load ") == 0 || line.compare(0, 4, "Game") == 0 ||
        line.compare(0, 2, "ZP") == 0 || line.compare(0, 7, "Zarplay") == 0 ||
        line.compare(0, 5, "free ") == 0) {
      calls.push_back(line);
    }
  }
  // The service joins between the library load and GameArgcArgv, and is destroyed and freed only
  // after GameDLLCleanup.
  EXPECT_EQ(std::vector<std::string>({
                std::string("load ") + LIBRARY,
                "load zarplay.dll",
                "ZarplayInit",
                "ZPLoadGameDef 1100",
                "ZPJoinGame 24589 details",
                std::string("GameArgcArgv 4 C:\\launch\\dlaunch.exe ") +
                    LIBRARY + " DRELK.EXE -net (null)",
                "GameDLLInit 5150 2024 0",
                "GameDLLReport 0 [] 2000 [] 2000",
                "GameDLLDebug 5150 0",
                "GameDLLCleanup ",
                "ZarplayDestroy",
                "free zarplay.dll",
            }),
            calls);
  // The count kept by the service path is back to 0 after the run.
  EXPECT_EQ(0, g_serviceRefCount);
  // Even with the service path, the post to the frame is still the last step.
  EXPECT_EQ("post 5150 16 0 0", journal.back());
}

}  // namespace
