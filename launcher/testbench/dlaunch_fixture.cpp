#include "dlaunch_fixture.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <fstream>

namespace {

// The process environment outlives each test, so SetUp clears all of these and no setting leaks
// into the next test.
const char* const STAND_IN_VARIABLES[] = {
    "STAND_IN_JOURNAL", "STAND_IN_INIT_RESULT",   "STAND_IN_HOLD",
    "STAND_IN_NOTIFY",  "STAND_IN_HANDLE_RESULT", "STAND_IN_FAULT",
};

}  // namespace

void DlaunchFixture::SetUp() {
  const testing::TestInfo* test =
      testing::UnitTest::GetInstance()->current_test_info();
  // Parameterized names hold '/', which would be read as a folder: "Cases/DlaunchExitCodeTest" +
  // "." + "FollowsTheLibraryAndWhatItsInitReturns/Done" becomes
  // "Cases.DlaunchExitCodeTest.FollowsTheLibraryAndWhatItsInitReturns.Done".
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name) {
    if (c == '/') {
      c = '.';
    }
  }
  journalPath = DlaunchProcess::besideTests(name + ".journal");
  holdPath = DlaunchProcess::besideTests(name + ".released");
  // A journal left from an earlier run would add lines, and an existing hold file would release
  // the game at once.
  DeleteFileA(journalPath.c_str());
  DeleteFileA(holdPath.c_str());
  for (const char* variable : STAND_IN_VARIABLES) {
    SetEnvironmentVariableA(variable, nullptr);
  }
  setStandIn("STAND_IN_JOURNAL", journalPath);
}

void DlaunchFixture::TearDown() { releaseGame(); }

void DlaunchFixture::setStandIn(const char* name, const std::string& value) {
  SetEnvironmentVariableA(name, value.empty() ? nullptr : value.c_str());
}

void DlaunchFixture::holdGame() { setStandIn("STAND_IN_HOLD", holdPath); }

void DlaunchFixture::releaseGame() {
  // The temporary stream creates the file, writes one newline and closes at the end of the
  // statement; the file's existence is the signal.
  std::ofstream(holdPath.c_str()).put('\n');
}

std::vector<std::string> DlaunchFixture::journal() const {
  std::ifstream file(journalPath.c_str());
  std::vector<std::string> lines;
  // A journal that was never written gives an empty vector.
  for (std::string line; std::getline(file, line);) {
    lines.push_back(line);
  }
  return lines;
}

std::string DlaunchFixture::library(const char* name) {
  return DlaunchProcess::besideTests(name);
}

std::string DlaunchFixture::handleText(HWND window) {
  char text[32];
  snprintf(text, sizeof(text), "%p", static_cast<void*>(window));
  return text;
}

HWND DlaunchFixture::startGame(const std::string& program) {
  holdGame();
  EXPECT_TRUE(dlaunch.start({library(), "DRELK.EXE"}, program));
  HWND frame = dlaunch.waitForFrame(RUN_LIMIT);
  // A null frame skips the wait; otherwise this polls until pane 0 reads "Loading..." and the
  // title reads "Launching Drelk".
  EXPECT_TRUE(frame && WaitUntil(
                           [frame] {
                             return statusText(frame) == "Loading..." &&
                                    WindowText(frame) == "Launching Drelk";
                           },
                           RUN_LIMIT));
  return frame;
}

DWORD DlaunchFixture::endGame() {
  releaseGame();
  DWORD exitCode = 0xDEAD;
  // 0xDEAD stays in exitCode when finish fails.
  EXPECT_TRUE(dlaunch.finish(RUN_LIMIT, &exitCode));
  return exitCode;
}

HWND DlaunchFixture::statusBar(HWND frame) {
  return FindWindowExA(frame, nullptr, STATUSCLASSNAMEA, nullptr);
}

// A status bar's window text is its pane 0.
std::string DlaunchFixture::statusText(HWND frame) {
  return WindowText(statusBar(frame));
}
