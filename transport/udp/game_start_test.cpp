// The game's start: its argument vector and command line, and real starts
// through DRELKUDP.dll on the simulated device, of recording_game.exe copied
// under the names each case gives it; it records the command line it
// received.
#include <windows.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "drelkudp_library.h"
#include "game_start.h"
#include "temporary_directory.h"

namespace {

const HWND WINDOW = reinterpret_cast<HWND>(0x7E57);
const std::string LAUNCHER = "dlaunch.exe";
const std::string LIBRARY = "DRELKUDP.dll";

// Takes `launcher` by value so that the pointers into its strings stay valid during the call; an
// empty list goes in as a null argv, which GameArguments must handle.
std::vector<std::string> gameArgumentsOf(std::vector<std::string> launcher) {
  std::vector<char*> argv;
  for (std::string& argument : launcher) {
    argv.push_back(&argument[0]);
  }
  argv.push_back(nullptr);
  std::unique_ptr<const char*[]> game =
      GameArguments(int(launcher.size()), launcher.empty() ? nullptr : argv.data());
  std::vector<std::string> texts;
  for (size_t i = 0; game[i]; ++i) {
    texts.push_back(game[i]);
  }
  return texts;
}

// The text is copied into the returned string before the temporary buffer is freed at the end of
// the full expression.
std::string commandLineOf(const std::vector<std::string>& arguments) {
  std::vector<const char*> vector;
  for (const std::string& argument : arguments) {
    vector.push_back(argument.c_str());
  }
  vector.push_back(nullptr);
  return GameCommandLine(vector.data()).get();
}

// Each case checks that the launcher's first two arguments are dropped and the empty entry is
// added, and that the joined line ends in the blank that entry leaves; in "no quoting" the blank
// inside "two words" goes unquoted and an empty game argument leaves two blanks at the end.
TEST(GameArgumentsTest, TheGameGetsTheArgumentsAfterTheLaunchersTwoThenAnEmptyOne) {
  struct Case {
    const char* what;
    std::vector<std::string> launcher;
    std::vector<std::string> game;
    std::string commandLine;
  } cases[] = {
      {"no argument vector", {}, {""}, ""},
      {"only the launcher's two", {LAUNCHER, LIBRARY}, {""}, ""},
      {"a game alone", {LAUNCHER, LIBRARY, "GAME"}, {"GAME", ""}, "GAME "},
      {"a game with arguments",
       {LAUNCHER, LIBRARY, "GAME", "-x", "y"},
       {"GAME", "-x", "y", ""},
       "GAME -x y "},
      {"no quoting",
       {LAUNCHER, LIBRARY, "GAME", "two words", ""},
       {"GAME", "two words", "", ""},
       "GAME two words  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.game, gameArgumentsOf(c.launcher));
    EXPECT_EQ(c.commandLine, commandLineOf(c.game));
  }
}

TEST(GameArgumentsTest, MoreThan98GameArgumentsAreAllPassedOn) {
  std::vector<std::string> launcher = {LAUNCHER, LIBRARY, "GAME"};
  std::string commandLine = "GAME ";
  for (int i = 1; i <= 150; ++i) {
    launcher.push_back("a" + std::to_string(i));
    commandLine += launcher.back() + " ";
  }
  std::vector<std::string> game = gameArgumentsOf(launcher);

  // GAME, a1 to a150 and the empty entry make 152 entries, so game[150] is "a150" and game[151] is
  // "".
  ASSERT_EQ(152u, game.size());
  EXPECT_EQ("a150", game[150]);
  EXPECT_EQ("", game[151]);
  EXPECT_EQ(commandLine, commandLineOf(game));
}

// What the started program recorded: its command line, its file name, its
// current directory and whether it could signal the inherited event.
struct Record {
  // Lines of record.txt, in order: command line, file name, current directory, event result; the
  // tests read them by index 0 to 3.
  std::vector<std::string> lines;
  // With no record.txt the file reads as empty, which means the game never ran.
  bool started() const { return !lines.empty(); }
};

class GameStartTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library.load(besideThisProgram(LIBRARY).c_str()));
    enterNewDirectory();
  }
  void TearDown() override {
    // Returns to the test program's directory and clears the three variables, so that a later game
    // sees no event handle or delay left from this test.
    SetCurrentDirectoryA(besideThisProgram("").c_str());
    for (const char* name : {"RECORDING_GAME_FILE", "RECORDING_GAME_EVENT",
                             "RECORDING_GAME_SLEEP_MS"}) {
      SetEnvironmentVariableA(name, nullptr);
    }
  }

  // A new, empty current directory, where the game records.
  void enterNewDirectory() {
    // `directory` is replaced only after SetCurrentDirectoryA succeeds; the move destroys the
    // previous TemporaryDirectory.
    auto next = std::make_unique<TemporaryDirectory>();
    ASSERT_TRUE(SetCurrentDirectoryA(next->path().c_str()));
    directory = std::move(next);
    // Points the game at this directory's record.txt, which run reads back.
    SetEnvironmentVariableA("RECORDING_GAME_FILE",
                            directory->file("record.txt").c_str());
  }

  // The text with each "@" replaced by the directory's path.
  std::string inDirectory(std::string text) const {
    for (size_t at; (at = text.find('@')) != std::string::npos;) {
      text.replace(at, 1, directory->path());
    }
    return text;
  }

  // Places the recording game under each name.
  void placeGame(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      // A name may hold a directory part, as "sub\GAME.exe"; "GAME.com\inside.exe" makes GAME.com
      // a directory.
      ASSERT_TRUE(directory->place(besideThisProgram("recording_game.exe"), name))
          << name;
    }
  }

  // Runs GameDLLInit with the launcher's two arguments and the game's; what
  // the game recorded.
  Record run(const std::vector<std::string>& game) {
    // GameArguments drops exactly argv[0] and argv[1], so these two come first.
    std::vector<std::string> arguments = {LAUNCHER, LIBRARY};
    for (const std::string& argument : game) {
      arguments.push_back(inDirectory(argument));
    }
    // GAMEDLL_OK is expected even in the cases where nothing starts.
    EXPECT_EQ(GAMEDLL_OK, library.runGame(WINDOW, arguments));
    Record record;
    std::ifstream file(directory->file("record.txt"));
    for (std::string line; std::getline(file, line);) {
      record.lines.push_back(line);
    }
    return record;
  }

  DrelkudpLibrary library;
  std::unique_ptr<TemporaryDirectory> directory;
};

TEST_F(GameStartTest, TheGameGetsItsCommandLineAsTheStartRulesGiveIt) {
  // In "a directory is no file", GAME.com is a directory, so the search passes .com and starts
  // GAME.exe; in "only the launcher's two arguments" the program name is "", so neither GAME.exe
  // nor ".exe" is started.
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> game;  // "@" stands for the test's directory
    std::string started;            // file name; empty: no start
    std::string commandLine;
  } cases[] = {
      {"the first existing extension", {"GAME.exe", "GAME.bat"},
       {"GAME", "-x", "y"}, "GAME.exe", "GAME -x y "},
      {".com before .exe", {"GAME.com", "GAME.exe"}, {"GAME"}, "GAME.com",
       "GAME "},
      {"a directory is no file", {"GAME.com\\inside.exe", "GAME.exe"},
       {"GAME"}, "GAME.exe", "GAME "},
      {"a bare name with an extension", {"GAME.exe"}, {"GAME.exe", "1"},
       "GAME.exe", "GAME.exe 1 "},
      {"a directory part without an extension", {"sub\\GAME.exe"},
       {"sub\\GAME", "a"}, "GAME.exe", "sub\\GAME a "},
      {"a directory part and an extension", {"sub\\GAME.EXE"},
       {"@\\sub\\GAME.EXE", "-x"}, "GAME.EXE", "@\\sub\\GAME.EXE -x "},
      {"no extension, and no file with one", {"GAME"}, {"GAME"}, "", ""},
      {"an extension, and no search", {"GAME.v2.exe"}, {"GAME.v2"}, "", ""},
      {"a missing file", {}, {"@\\sub\\GAME.EXE"}, "", ""},
      {"a bare name is not looked for elsewhere", {"sub\\GAME.exe"}, {"GAME"},
       "", ""},
      {"only the launcher's two arguments", {"GAME.exe", ".exe"}, {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory for each case, so no file of an earlier case is found.
    enterNewDirectory();
    placeGame(c.files);

    Record record = run(c.game);

    if (c.started.empty()) {
      EXPECT_FALSE(record.started());
      continue;
    }
    ASSERT_EQ(4u, record.lines.size());
    EXPECT_EQ(inDirectory(c.commandLine), record.lines[0]);
    EXPECT_EQ(c.started, record.lines[1]);
  }
}

TEST_F(GameStartTest, TheGameInheritsHandlesEnvironmentAndDirectoryAndIsWaitedFor) {
  placeGame({"GAME.exe"});
  // The handle's value reaches the game through the environment, and the game can signal the event
  // only if the handle was inherited.
  SECURITY_ATTRIBUTES inheritable = {sizeof(inheritable), nullptr, TRUE};
  HANDLE event = CreateEventA(&inheritable, TRUE, FALSE, nullptr);
  SetEnvironmentVariableA(
      "RECORDING_GAME_EVENT",
      std::to_string(uintptr_t(event)).c_str());
  // Asks the game to delay 500 ms, so a full record right after run shows that RunGame waited for
  // the game's end.
  SetEnvironmentVariableA("RECORDING_GAME_SLEEP_MS", "500");

  Record record = run({"GAME"});

  // The game has ended when GameDLLInit returns: its record is there.
  ASSERT_EQ(4u, record.lines.size());
  // The game's current directory is the test's directory, the one this process had.
  EXPECT_EQ(directory->path(), record.lines[2]);
  EXPECT_EQ("event signalled", record.lines[3]);
  // The event the game signalled is seen signalled here with a zero wait.
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(event, 0));
  CloseHandle(event);
}

}  // namespace
