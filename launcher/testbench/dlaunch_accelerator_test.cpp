// The real dlaunch.exe's accelerators, pressed on the keyboard while a
// stand-in game runs.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dlaunch_fixture.h"

namespace {

typedef std::vector<std::string> Lines;

// Presses the key with the modifiers held, as the keyboard would.
void press(std::vector<WORD> modifiers, WORD key) {
  std::vector<INPUT> inputs;
  auto add = [&inputs](WORD virtualKey, DWORD flags) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, 0));
    input.ki.dwFlags = flags;
    inputs.push_back(input);
  };
  for (WORD modifier : modifiers) {
    add(modifier, 0);
  }
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend();
       ++modifier) {
    add(*modifier, KEYEVENTF_KEYUP);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Each test on a desktop of its own: its keys reach its dlaunch only, and
// no other test's window takes the foreground from it.
class DlaunchAcceleratorTest : public DlaunchFixture {
 protected:
  void SetUp() override {
    DlaunchFixture::SetUp();
    std::string name =
        testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(UseDesktopOfOwn("dlaunch-" + name));
  }

  // dlaunch with the game running, in the foreground of its desktop.
  HWND startGame(const std::string& program = "dlaunch.exe") {
    HWND frame = DlaunchFixture::startGame(program);
    EXPECT_TRUE(frame && WaitUntil(
                             [frame] {
                               SetForegroundWindow(frame);
                               return GetForegroundWindow() == frame;
                             },
                             RUN_LIMIT));
    return frame;
  }
};

TEST_F(DlaunchAcceleratorTest, CtrlNMakesANewDocumentWithoutASecondLaunch) {
  HWND frame = startGame();
  ASSERT_NE(nullptr, frame);

  press({VK_CONTROL}, 'N');

  EXPECT_TRUE(WaitUntil(
      [frame] { return WindowText(frame) == "Launching Drelk - zpdosgam"; },
      RUN_LIMIT))
      << WindowText(frame);
  EXPECT_EQ(0u, endGame());
  Lines lines = journal();
  EXPECT_EQ(5u, lines.size()) << "one game only";
}

// Types a path into a file dialog's name field and presses its OK button.
void chooseFile(HWND dialog, const std::string& path) {
  HWND name = GetDlgItem(dialog, 0x47C);  // the name combo box
  if (!name) {
    name = GetDlgItem(dialog, 0x480);  // or the name field
  }
  SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  DismissDialog(dialog);
}

// The program's profile file, in the Windows directory, named after it.
std::string recentFile(const std::string& profile) {
  char file[MAX_PATH] = "";
  GetPrivateProfileStringA("Recent File List", "File1", "", file, sizeof(file),
                           profile.c_str());
  return file;
}

void removeProfile(const std::string& profile) {
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, profile.c_str());
  char windows[MAX_PATH];
  GetWindowsDirectoryA(windows, sizeof(windows));
  DeleteFileA((std::string(windows) + "\\" + profile).c_str());
}

// Under a name of its own, so that its profile file is its own too.
class DlaunchFileTest : public DlaunchAcceleratorTest {
 protected:
  void SetUp() override {
    DlaunchAcceleratorTest::SetUp();
    std::string name =
        testing::UnitTest::GetInstance()->current_test_info()->name();
    program = "dlaunch_" + name + ".exe";
    profile = "dlaunch_" + name + ".INI";
    ASSERT_TRUE(CopyFileA(DlaunchProcess::besideTests("dlaunch.exe").c_str(),
                          DlaunchProcess::besideTests(program).c_str(), FALSE));
    removeProfile(profile);
    file = DlaunchProcess::besideTests(name + ".document");
    DeleteFileA(file.c_str());
  }

  std::string program;
  std::string profile;
  std::string file;
};

TEST_F(DlaunchFileTest, CtrlOOpensAFileThatNamesTheDocumentAndIsRemembered) {
  HANDLE created = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, created);
  DWORD written = 0;
  WriteFile(created, "not read", 8, &written, nullptr);
  CloseHandle(created);
  HWND frame = startGame(program);
  ASSERT_NE(nullptr, frame);

  press({VK_CONTROL}, 'O');
  HWND dialog = dlaunch.waitForDialog("Open", RUN_LIMIT);
  ASSERT_NE(nullptr, dialog);
  chooseFile(dialog, file);

  std::string title = file.substr(file.find_last_of('\\') + 1) + " - zpdosgam";
  EXPECT_TRUE(WaitUntil([&] { return WindowText(frame) == title; }, RUN_LIMIT))
      << WindowText(frame);
  EXPECT_EQ(0u, endGame());
  EXPECT_EQ(file, recentFile(profile));
  EXPECT_EQ(5u, journal().size()) << "one game only";
}

TEST_F(DlaunchFileTest, CtrlSSavesTheEmptyDocumentUnderAChosenName) {
  HWND frame = startGame(program);
  ASSERT_NE(nullptr, frame);

  press({VK_CONTROL}, 'S');
  HWND dialog = dlaunch.waitForDialog("Save As", RUN_LIMIT);
  ASSERT_NE(nullptr, dialog);
  chooseFile(dialog, file);

  WIN32_FILE_ATTRIBUTE_DATA saved = {};
  EXPECT_TRUE(WaitUntil(
      [&] {
        return GetFileAttributesExA(file.c_str(), GetFileExInfoStandard,
                                    &saved);
      },
      RUN_LIMIT));
  EXPECT_EQ(0u, saved.nFileSizeLow);
  std::string title = file.substr(file.find_last_of('\\') + 1) + " - zpdosgam";
  EXPECT_TRUE(WaitUntil([&] { return WindowText(frame) == title; }, RUN_LIMIT))
      << WindowText(frame);
  EXPECT_EQ(0u, endGame());
  EXPECT_EQ(file, recentFile(profile));
}

TEST_F(DlaunchAcceleratorTest, TheEditAndPaneKeysDoNothing) {
  HWND frame = startGame();
  ASSERT_NE(nullptr, frame);
  const struct {
    std::vector<WORD> modifiers;
    WORD key;
  } keys[] = {
      {{VK_CONTROL}, 'Z'}, {{VK_MENU}, VK_BACK},
      {{VK_CONTROL}, 'X'}, {{VK_SHIFT}, VK_DELETE},
      {{VK_CONTROL}, 'C'}, {{VK_CONTROL}, VK_INSERT},
      {{VK_CONTROL}, 'V'}, {{VK_SHIFT}, VK_INSERT},
      {{}, VK_F6},         {{VK_SHIFT}, VK_F6},
  };
  for (const auto& key : keys) {
    press(key.modifiers, key.key);
  }
  // Then one that does something, to know that all before it were handled.
  press({VK_CONTROL}, 'N');

  EXPECT_TRUE(WaitUntil(
      [frame] { return WindowText(frame) == "Launching Drelk - zpdosgam"; },
      RUN_LIMIT));
  EXPECT_EQ(nullptr, FindProcessWindow(dlaunch.id(), "#32770"));
  EXPECT_EQ(frame, dlaunch.waitForFrame(RUN_LIMIT));
  EXPECT_EQ(0u, endGame());
  EXPECT_EQ(5u, journal().size());
}

TEST_F(DlaunchAcceleratorTest, TheKeyIndicatorsShowTheirTextWhileTheKeyIsOn) {
  HWND frame = startGame();
  ASSERT_NE(nullptr, frame);
  // The length of pane 1's text: no buffer is handed across processes.
  auto paneLength = [frame] {
    return LOWORD(SendMessageA(statusBar(frame), SB_GETTEXTLENGTHA, 1, 0));
  };
  bool capsLockWasOn = GetKeyState(VK_CAPITAL) & 1;
  ASSERT_EQ(capsLockWasOn ? 3 : 0, paneLength());

  press({}, VK_CAPITAL);

  EXPECT_TRUE(WaitUntil([&] { return paneLength() == (capsLockWasOn ? 0 : 3); },
                        RUN_LIMIT));
  press({}, VK_CAPITAL);
  EXPECT_TRUE(WaitUntil([&] { return paneLength() == (capsLockWasOn ? 3 : 0); },
                        RUN_LIMIT));
  EXPECT_EQ(0u, endGame());
}

}  // namespace
