/*
 * Drives FrameHandlers against RecordingFrameWindowSystem, which writes each call it receives into
 * a journal of text lines. Each test takes the journal's size before an action and compares only
 * the lines written after it. SetUp resets the globals the handlers read and write and points
 * g_launchPlatform at a recording platform. It must run again before any case that builds its own
 * handlers.
 */
#include "frame_handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launch_messages.h"
#include "launch_thread.h"
#include "recording_frame_window_system.h"
#include "recording_launch_platform.h"

namespace {

typedef std::vector<std::string> Lines;

// The journal of a successful OnCreate, one line per call in call order. The failing-creation
// cases compare against its first few lines.
const Lines CREATION = {
    "createFrame",   "createStatusBar",
    "setIndicators", "send 2026 0 Launching Drelk...",
    "showNormal",    "centreOnDesktop",
    "startThread",
};

class FrameHandlersTest : public testing::Test {
 protected:
  void SetUp() override {
    // These globals outlive a single test, so each test (and each looped case) starts them from
    // empty.
    g_launchResult = LAUNCH_RESULT_NONE;
    g_hFrameWnd = nullptr;
    g_gameDll = GameDllEntries();
    g_launchPlatform = &launchPlatform;
  }

  // The journal from this point on.
  Lines since(size_t start) const {
    // start is a journal size taken earlier, so this returns only what the action under test
    // wrote.
    return Lines(system.journal.begin() + start, system.journal.end());
  }

  RecordingFrameWindowSystem system;
  FrameHandlers handlers{system};
  RecordingLaunchPlatform launchPlatform{{"dlaunch.exe"}};
};

TEST_F(FrameHandlersTest, CreationTitlesShowsCentresAndThenStartsTheLaunch) {
  EXPECT_EQ(0, handlers.OnCreate());

  EXPECT_EQ(CREATION, system.journal);
  EXPECT_EQ(LaunchThreadProc, system.startedEntry);
  EXPECT_EQ(system.window, system.frameWindowAtStart);
  EXPECT_EQ(system.thread, handlers.launchThread());
  EXPECT_EQ(LAUNCH_RESULT_NONE, g_launchResult);
}

TEST_F(FrameHandlersTest,
       AFrameThatCannotBeMadeStartsNoLaunchAndCountsAsFailed) {
  const struct {
    const char* what;
    bool frame, statusBar, indicators;
    size_t steps;
  } cases[] = {
      {"frame", false, true, true, 1},
      {"status bar", true, false, true, 2},
      {"indicators", true, true, false, 3},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // Resets the globals for each case, so the previous case's g_launchResult cannot stand in for
    // this one's.
    SetUp();
    RecordingFrameWindowSystem failing;
    failing.frameCreated = test.frame;
    failing.statusBarCreated = test.statusBar;
    failing.indicatorsSet = test.indicators;
    FrameHandlers frame(failing);

    EXPECT_EQ(-1, frame.OnCreate());

    // The journal stops at the failing call. For example, a status bar that fails after the frame
    // gives two lines. g_hFrameWnd stays null because handle() is never reached.
    EXPECT_EQ(Lines(CREATION.begin(), CREATION.begin() + test.steps),
              failing.journal);
    EXPECT_EQ(nullptr, g_hFrameWnd);
    EXPECT_EQ(LAUNCH_RESULT_INIT_FAILED, g_launchResult);
  }
}

TEST_F(FrameHandlersTest, WithoutALaunchThreadTheWindowClosesItselfAsFailed) {
  // The recorder's startThread now returns null, as when no thread can be made.
  system.thread = nullptr;

  EXPECT_EQ(0, handlers.OnCreate());
  // The frame posts a close to itself at once. OnClose then has no thread to wait for and goes
  // straight to the default close.
  EXPECT_EQ("post 16 0 0", system.journal.back());
  EXPECT_EQ(LAUNCH_RESULT_INIT_FAILED, g_launchResult);

  size_t start = system.journal.size();
  handlers.OnClose();
  EXPECT_EQ(Lines({"defaultClose"}), since(start));
}

TEST_F(FrameHandlersTest, ClosingWaitsFiveSecondsForTheLaunchThread) {
  const struct {
    ThreadWait wait;
    Lines expected;
  } cases[] = {
      {ThreadWait::ENDED, {"wait 7ead 5000", "defaultClose"}},
      {ThreadWait::FAILED, {"wait 7ead 5000", "defaultClose"}},
      {ThreadWait::TIMED_OUT,
       {"wait 7ead 5000",
        "box (app): ZPDOSGAM::Timed-out waiting for helper thread to die.",
        "defaultClose"}},
  };
  // Created once so that a launch thread exists; each case only changes what the wait reports.
  // Only TIMED_OUT adds the message box.
  handlers.OnCreate();
  for (const auto& test : cases) {
    system.wait = test.wait;
    size_t start = system.journal.size();

    handlers.OnClose();

    EXPECT_EQ(test.expected, since(start));
  }
}

TEST_F(FrameHandlersTest, TheCloseCommandIsRefusedBeforeDuringAndAfterTheGame) {
  const Lines refused = {
      "box Game Still Running: Please exit the game first..."};
  size_t start = system.journal.size();
  // The same refusal before OnCreate, while the launch runs, and after g_launchResult says done.
  // The refusal does not depend on the launch's state or on lParam.
  handlers.OnSysCommand(0xF060, 0);
  EXPECT_EQ(refused, since(start));

  handlers.OnCreate();
  start = system.journal.size();
  handlers.OnSysCommand(0xF060, 0x00320064);
  EXPECT_EQ(refused, since(start));

  g_launchResult = LAUNCH_RESULT_DONE;
  start = system.journal.size();
  handlers.OnSysCommand(0xF060, 0);
  EXPECT_EQ(refused, since(start));
}

TEST_F(FrameHandlersTest, OtherSystemCommandsGoToTheDefaultUnchanged) {
  // The first three differ from 0xF060 only in the low bits, so the exact comparison passes them
  // on. lParam 0x00320064 shows up in decimal as 3276900.
  for (uint32_t command : {0xF061u, 0xF063u, 0xF06Fu, 0xF020u, 0xF120u}) {
    size_t start = system.journal.size();

    handlers.OnSysCommand(command, 0x00320064);

    char expected[64];
    snprintf(expected, sizeof(expected), "defaultSysCommand %x 3276900",
             command);
    EXPECT_EQ(Lines({expected}), since(start));
  }
}

TEST_F(FrameHandlersTest, StatusTextsGoToTheTitleThePaneOrThePicture) {
  const char* text = "Loading...";
  intptr_t address = reinterpret_cast<intptr_t>(text);
  char picture[64];
  snprintf(picture, sizeof(picture), "showPicture %lx",
           static_cast<unsigned long>(address));
  // An unknown target such as 7 falls to the title, just like LAUNCH_STATUS_TITLE. The picture
  // case expects the lParam passed on as a number, written in hex.
  const struct {
    uintptr_t target;
    std::string expected;
  } cases[] = {
      {LAUNCH_STATUS_TITLE, "title Loading..."},
      {LAUNCH_STATUS_PANE, "status Loading..."},
      {LAUNCH_STATUS_PICTURE, picture},
      {7, "title Loading..."},
  };
  for (const auto& test : cases) {
    size_t start = system.journal.size();

    EXPECT_EQ(0, handlers.OnLaunchStatus(test.target, address));

    EXPECT_EQ(Lines({test.expected}), since(start)) << test.target;
  }
}

int32_t handleMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                      intptr_t lParam) {
  // Answers 99 to any call but the expected window, message and parameters, so a wrong forward
  // shows up as a wrong result.
  if (window != reinterpret_cast<WindowHandle>(0x5150) || message != 2024 ||
      wParam != 11 || lParam != 22) {
    return 99;
  }
  return 0x8000;
}

TEST_F(FrameHandlersTest,
       GameMessagesAreHandedOnWithTheResultWidenedWithItsSign) {
  // SetUp left g_gameDll with no handler, and the result is 0. With the handler set, the test
  // requires its 0x8000 to come back as -32768.
  EXPECT_EQ(0, handlers.OnGameMessage(11, 22));

  g_gameDll.HandleMessage = handleMessage;
  EXPECT_EQ(-32768, handlers.OnGameMessage(11, 22));
}

}  // namespace
