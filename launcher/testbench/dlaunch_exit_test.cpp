// The real dlaunch.exe with stand-in transport libraries: what the library
// is given, in which order, and the exit codes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dlaunch_fixture.h"

namespace {

typedef std::vector<std::string> Lines;

class DlaunchExitTest : public DlaunchFixture {
 protected:
  // Runs dlaunch to its end; its exit code.
  DWORD run(const std::vector<std::string>& arguments) {
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(dlaunch.start(arguments));
    // 0xDEAD stays if finish fails, so it cannot pass for a real exit code.
    DWORD exitCode = 0xDEAD;
    EXPECT_TRUE(dlaunch.finish(RUN_LIMIT, &exitCode));
    return exitCode;
  }
};

// With no arguments there is no library to load, and the code is 3, the same as for a missing
// library.
TEST_F(DlaunchExitTest, WithoutArgumentsTheWindowClosesByItselfWithThree) {
  EXPECT_EQ(3u, run({}));
}

struct ExitCase {
  const char* name;
  // "*" stands for a path that does not exist.
  const char* library;  // beside the tests, or a path that does not exist
  const char* initResult;
  DWORD exitCode;
};

// Lets gtest print a failing case by its name rather than its bytes.
void PrintTo(const ExitCase& test, std::ostream* out) { *out << test.name; }

class DlaunchExitCodeTest : public DlaunchExitTest,
                            public testing::WithParamInterface<ExitCase> {};

TEST_P(DlaunchExitCodeTest, FollowsTheLibraryAndWhatItsInitReturns) {
  const ExitCase& test = GetParam();
  // Example: "*" gives "C:\absent\x.dll", so the load fails and the expected code is 3.
  std::string path = test.library[0] == '*' ? std::string("C:\\absent\\x.dll")
                                            : library(test.library);
  setStandIn("STAND_IN_INIT_RESULT", test.initResult);

  EXPECT_EQ(test.exitCode, run({path, "DRELK.EXE"}));
}

// Per these cases, init 0 gives exit 0, any other init result, negative included, gives 1, and a
// missing library or one lacking abort gives 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, DlaunchExitCodeTest,
    testing::Values(ExitCase{"Done", "stand_in_transport.dll", "0", 0},
                    ExitCase{"InitFailed", "stand_in_transport.dll", "5", 1},
                    ExitCase{"InitNegative", "stand_in_transport.dll", "-1", 1},
                    ExitCase{"NoLibrary", "*", "0", 3},
                    ExitCase{"NoAbort", "stand_in_transport_no_abort.dll", "0",
                             3},
                    ExitCase{"NoArgcArgvInitFailed",
                             "stand_in_transport_no_argcargv.dll", "2", 1}),
    [](const testing::TestParamInfo<ExitCase>& info) {
      // The test name suffix is the case's name, as in ".../Done".
      return std::string(info.param.name);
    });

TEST_F(DlaunchExitTest, TheLibraryGetsItsCallsInOrderWithTheirArguments) {
  // Holding GameDLLInit keeps dlaunch alive until its frame is found, so the handle can be
  // compared with the journal.
  holdGame();
  ASSERT_TRUE(dlaunch.start({library(), "DRELK.EXE", "-net"}));
  HWND frame = dlaunch.waitForFrame(RUN_LIMIT);
  ASSERT_NE(nullptr, frame);
  releaseGame();
  DWORD exitCode = 0xDEAD;
  ASSERT_TRUE(dlaunch.finish(RUN_LIMIT, &exitCode));

  Lines lines = journal();
  // Exactly five calls, in this order, with nothing after Cleanup.
  ASSERT_EQ(5u, lines.size());
  std::string window = handleText(frame);
  // argv[0] is dlaunch's full path, followed by its own arguments, joined with '|'.
  EXPECT_EQ("GameArgcArgv 4 " + DlaunchProcess::besideTests("dlaunch.exe") +
                "|" + library() + "|DRELK.EXE|-net",
            lines[0]);
  // Only the start of the line is compared, since the thread id differs on each run.
  EXPECT_EQ(0u, lines[1].find("GameDLLInit " + window + " 2024 0 thread "))
      << lines[1];
  EXPECT_EQ("GameDLLReport 0 [] 2000 [] 2000", lines[2]);
  EXPECT_EQ("GameDLLDebug " + window + " 0", lines[3]);
  EXPECT_EQ("GameDLLCleanup", lines[4]);
  EXPECT_EQ(0u, exitCode);
}

TEST_F(DlaunchExitTest, ALibraryLackingAbortIsNotCalledAtAll) {
  EXPECT_EQ(3u, run({library("stand_in_transport_no_abort.dll")}));

  // An empty journal shows the library got no call at all.
  EXPECT_EQ(Lines(), journal());
}

TEST_F(DlaunchExitTest, WithoutArgcArgvInitIsCalledAllTheSame) {
  EXPECT_EQ(0u, run({library("stand_in_transport_no_argcargv.dll"), "X"}));

  Lines lines = journal();
  // Four lines: the ones of the full run without GameArgcArgv, so Init comes first.
  ASSERT_EQ(4u, lines.size());
  EXPECT_EQ(0u, lines[0].find("GameDLLInit "));
}

TEST_F(DlaunchExitTest, AnAccessViolationInReportIsSwallowedAndTheRestRuns) {
  setStandIn("STAND_IN_FAULT", "GameDLLReport");
  // Init result 3 gives exit code 1, so the launch still reports failure after the fault.
  setStandIn("STAND_IN_INIT_RESULT", "3");

  EXPECT_EQ(1u, run({library()}));

  Lines lines = journal();
  ASSERT_EQ(5u, lines.size());
  // The journal line is written before the fault, and Debug and Cleanup still follow it.
  EXPECT_EQ("GameDLLReport 0 [] 2000 [] 2000", lines[2]);
  EXPECT_EQ(0u, lines[3].find("GameDLLDebug "));
  EXPECT_EQ("GameDLLCleanup", lines[4]);
}

// The device's notifications reach the library on the window's thread while
// GameDLLInit still runs on the launch thread, and the library's result
// comes back cut to 16 bits and widened with its sign.
TEST_F(DlaunchExitTest, GameMessagesAreHandledOnTheWindowsThreadDuringInit) {
  const struct {
    const char* handleResult;
    const char* sent;
  } cases[] = {{"0x10004", "sent 2024: 4"}, {"0x8000", "sent 2024: -32768"}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.handleResult);
    // The fixture's SetUp ran once already; calling it again per case clears the journal and the
    // variables between the two launches.
    SetUp();
    setStandIn("STAND_IN_NOTIFY", "1");
    setStandIn("STAND_IN_HANDLE_RESULT", test.handleResult);

    EXPECT_EQ(0u, run({library()}));

    Lines lines = journal();
    // ArgcArgv, Init, HandleMessage, the "sent" line, Report, Debug and Cleanup, in that order.
    ASSERT_EQ(7u, lines.size());
    unsigned long initThread = 0, handleThread = 0, windowThread = 0;
    // The window handle and the two numbers are skipped; only the thread id is read.
    sscanf(lines[1].c_str(), "GameDLLInit %*s %*u %*u thread %lu", &initThread);
    EXPECT_EQ(2, sscanf(lines[2].c_str(),
                        "GameDLLHandleMessage %*s 2024 7 9 thread %lu window "
                        "thread %lu",
                        &handleThread, &windowThread))
        << lines[2];
    // The message was handled on the window's own thread, not on the thread still inside
    // GameDLLInit.
    EXPECT_EQ(windowThread, handleThread);
    EXPECT_NE(initThread, handleThread);
    EXPECT_EQ(test.sent, lines[3]);
    EXPECT_EQ("GameDLLReport 0 [] 2000 [] 2000", lines[4]);
  }
}

}  // namespace
