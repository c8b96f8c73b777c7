// The menu start, and the whole console cycle: boot, menu, game, menu.
#include <unistd.h>

#include <gtest/gtest.h>

#include "emulated_console.h"
#include "sample_console.h"

namespace {

const std::string kRoot = EmulatedConsole::kRoot;

using sample::hasLine;

const char kUnmountStubs[] =
    "EXECUTING SHELL: find /tmp -maxdepth 1 -name \"*.zip\" -exec umount {} \\;";
const char kRemoveStubDirectories[] =
    "EXECUTING SHELL: find /tmp -maxdepth 1 -type d -name \"*.zip\" -exec rmdir \"{}\" \\;";
const char kRestoreMovedStubs[] =
    "EXECUTING SHELL: find /tmp -maxdepth 1 -name \"*.zip.dat\" -exec bash -c "
    "'[ -e \"${1%.zip.dat}.zip\" ] || mv \"$1\" \"${1%.zip.dat}.zip\"' - '{}' \\;";

// The commands that undo game starts run on the console's find: GNU find, or
// BusyBox's applet, as a console may have it. Every test runs with both.
enum class Find { Gnu, BusyBox };

class MenuStartTest : public testing::TestWithParam<Find> {};
class ConsoleCycleTest : public MenuStartTest {};

std::string findName(const testing::TestParamInfo<Find>& info) {
  return info.param == Find::Gnu ? "GnuFind" : "BusyBoxFind";
}

void PrintTo(Find find, std::ostream* out) {
  *out << (find == Find::Gnu ? "GNU find" : "BusyBox find");
}

struct Console : EmulatedConsole {
  explicit Console(Find find) {
    if (find == Find::BusyBox)
      useBusyBoxFind();
  }
};

void setMenuMusic(EmulatedConsole& console) {
  std::string xml = console.readFile(kRoot + "/tolvane.xml");
  size_t at = xml.find("<system>") + 8;
  console.writeFile(kRoot + "/tolvane.xml",
                    xml.insert(at, "<setting name=\"menuMusic\" value=\"true\"/>"));
}

// Waits up to five seconds for a condition inside the console.
bool eventually(EmulatedConsole& console, const std::string& condition) {
  return console.shell("for i in $(seq 100); do " + condition + " && exit 0; sleep 0.05; done; exit 1")
             .status == 0;
}

}  // namespace

TEST_P(MenuStartTest, FirstRunPreparesTheConsoleAndListsTheGames) {
  Console console(GetParam());
  sample::installLibrary(console);
  ConsoleRun run = console.run({"gamemenu"});
  EXPECT_EQ(0, run.status);

  std::string opening = "CURRENT-RESOLUTION: 1280x720\nARGUMENTS SENT:/tmp/tolvane gamemenu \n" +
                        std::string(kUnmountStubs) + "\n" + kRemoveStubDirectories + "\n" +
                        kRestoreMovedStubs + "\nSTARTING GAMEMENU\n"
                        "[UDISK_SIMULATOR] CHECKING FOR EXTERNAL UDISK\n"
                        "Total: 2\n512|/usr/games/mslug|Metal Slug\n512|/usr/games/kof98|King of Fighters 98\n304\n"
                        "EXECUTING SHELL: mkdir /tmp/overlays\n"
                        "BIND MOUNTING: mount -o bind \"overlays\" \"/tmp/overlays\" 2>&1\n";
  EXPECT_EQ(opening, run.output.substr(0, opening.size()));
  std::string closing = "PARSING GAMES...\n"
                        "gb Tetrix.gb\nTRYING TO IDENTIFY CUSTOM CORE FOR: Tetrix.gb\n"
                        "gba Puzzle's & Co.gba\nTRYING TO IDENTIFY CUSTOM CORE FOR: Puzzle's & Co.gba\n"
                        "gba Star Pilot.gba\nTRYING TO IDENTIFY CUSTOM CORE FOR: Star Pilot.gba\n"
                        "msdos Dungeon\nTRYING TO IDENTIFY CUSTOM CORE FOR: Dungeon\n"
                        "scripts hello.sh\nTRYING TO IDENTIFY CUSTOM CORE FOR: hello.sh\n"
                        "GAMEMENU CMD: /usr/bin/gamemenu  2>&1\n"
                        "EXECUTING SHELL: /usr/bin/gamemenu  2>&1\n";
  EXPECT_EQ(closing, run.output.substr(run.output.size() - closing.size()));
  EXPECT_EQ("gamemenu\n", console.journal());

  EXPECT_EQ("1", console.readFile("/tmp/tolvane.done"));
  for (const char* point : {"/tmp/overlays", "/usr/retroarch/logo", "/tmp/retroarch",
                            "/usr/retroarch/logo/main_logo_640x480.png"})
    EXPECT_TRUE(console.isMountPoint(point)) << point;
  EXPECT_EQ("own logo", console.readFile("/usr/retroarch/logo/main_logo_640x480.png"));
  EXPECT_FALSE(console.exists("/usr/retroarch/logo/loading.png"));
  EXPECT_TRUE(console.exists("/media/usb0/roms_fba2012"));
  EXPECT_TRUE(console.exists("/media/usb0/roms_mame2003"));
  EXPECT_FALSE(console.isMountPoint("/udisk"));
  std::string list = console.readFile("/tmp/addgame_list");
  EXPECT_EQ(7, list[0]);
  EXPECT_EQ(4u + 7 * 150, list.size());
  EXPECT_TRUE(console.exists(sample::stubPath(console, "gba", "Star Pilot.gba")));
}

TEST_P(MenuStartTest, LaterRunsSkipThePreparationAndForwardTheArguments) {
  Console console(GetParam());
  sample::installLibrary(console);
  console.run({"gamemenu"});
  std::string list = console.readFile("/tmp/addgame_list");
  ConsoleRun run = console.run({"gamemenu", "a", "b"});
  EXPECT_TRUE(hasLine(run.output, kUnmountStubs));
  EXPECT_EQ(std::string::npos, run.output.find("PARSING GAMES...")) << run.output;
  EXPECT_EQ(std::string::npos, run.output.find("UDISK")) << run.output;
  EXPECT_TRUE(hasLine(run.output, "GAMEMENU CMD: /usr/bin/gamemenu ab 2>&1"));
  EXPECT_EQ("gamemenu\ngamemenu [ab]\n", console.journal());
  EXPECT_EQ(list, console.readFile("/tmp/addgame_list"));
}

TEST_P(MenuStartTest, UsbGameFolders) {
  struct Case {
    const char* name;
    std::vector<std::string> folders;  // made before the run
    bool usbIsAFile;                   // so that nothing can be made on it
    bool gameFolderBound, udiskBound;
  } cases[] = {
      {"internal and USB games", {"/sdcard/roms_tolvane", "/media/usb0/roms_tolvane/gba"}, false, true, false},
      {"internal games only", {"/sdcard/roms_tolvane"}, false, false, false},
      {"USB folders present", {"/media/usb0/roms_fba2012", "/media/usb0/roms_mame2003"}, false, false, false},
      {"no USB disk", {"/udisk"}, true, false, true},
  };
  for (const Case& c : cases) {
    Console console(GetParam());
    for (const std::string& folder : c.folders)
      console.makeDirectory(folder);
    if (c.usbIsAFile)
      console.writeFile("/media/usb0", "not a disk");
    ConsoleRun run = console.run({"gamemenu"});
    EXPECT_TRUE(hasLine(run.output, "[UDISK_SIMULATOR] CHECKING FOR EXTERNAL UDISK")) << c.name;
    EXPECT_EQ(c.gameFolderBound,
              hasLine(run.output, "BIND MOUNTING: mount -o bind \"/media/usb0/roms_tolvane/\" \"/sdcard/roms_tolvane\" 2>&1"))
        << c.name;
    EXPECT_EQ(c.gameFolderBound, console.isMountPoint("/sdcard/roms_tolvane")) << c.name;
    EXPECT_EQ(c.udiskBound, console.isMountPoint("/udisk")) << c.name;
    EXPECT_EQ(c.udiskBound, console.exists("/udisk/roms_mame2003")) << c.name;
    if (!c.usbIsAFile) {
      EXPECT_TRUE(console.exists("/media/usb0/roms_fba2012")) << c.name;
    }
  }
}

TEST_P(MenuStartTest, FilesOfAnOwnGameStartAreRemoved) {
  for (bool custom : {true, false}) {
    Console console(GetParam());
    console.writeFile("/tmp/retro_tmp", "record");
    console.writeFile("/tmp/tolvane_rom", "/tmp/0a1b.zip\n");
    if (custom)
      console.writeFile("/tmp/tolvane_custom", "1");
    ConsoleRun run = console.run({"gamemenu"});
    EXPECT_EQ(custom, hasLine(run.output,
                          "EXECUTING SHELL: busybox rm -f /tmp/tolvane_rom 2>&1\n"
                          "EXECUTING SHELL: busybox rm -f /tmp/tolvane_custom 2>&1\n"
                          "EXECUTING SHELL: busybox rm -f /tmp/retro_tmp 2>&1\n"
                          "STARTING GAMEMENU"));
    for (const char* file : {"/tmp/retro_tmp", "/tmp/tolvane_rom", "/tmp/tolvane_custom"})
      EXPECT_EQ(!custom && std::string(file) != "/tmp/tolvane_custom", console.exists(file)) << file;
  }
}

TEST_P(MenuStartTest, MusicStartsOnlyWithMenuMusic) {
  for (bool music : {true, false}) {
    Console console(GetParam());
    sample::installLibrary(console);
    if (music)
      setMenuMusic(console);
    ConsoleRun run = console.run({"gamemenu"});
    // The pipe cleaner and the music process log on the same output as soon
    // as they run, so their lines may come before the stock menu's.
    size_t started = run.output.find("EXECUTING SHELL: killall snd_test\n"
                                     "EXECUTING SHELL: /tmp/tolvane deletepipes &\n");
    size_t menu = run.output.find("GAMEMENU CMD: /usr/bin/gamemenu  2>&1");
    ASSERT_NE(std::string::npos, menu) << run.output;
    EXPECT_EQ(music, started < menu) << run.output;
    EXPECT_EQ(music, run.output.find("killall snd_test") != std::string::npos);
    EXPECT_EQ(std::string::npos, run.output.find("EXECUTING SHELL: /tmp/tolvane music"));  // unlogged
    std::string processes = console.processes();
    EXPECT_EQ(music, processes.find("/tmp/tolvane deletepipes") != std::string::npos) << processes;
    EXPECT_EQ(music, processes.find("/tmp/tolvane music") != std::string::npos) << processes;
  }
}

// Stubs and what game starts left on them: binds, directories, ".dat" files.
// Everything below /tmp that is not a stub, and every user's file a bind
// shows, stays untouched, also when an unmount fails.
TEST_P(MenuStartTest, UndoingStartsNeverReachesTheUsersFiles) {
  Console console(GetParam());
  // The user's files, some with names like stubs.
  console.writeFile("/sdcard/roms_tolvane/msdos/Quest/SAVES.zip/slot1", "save 1");
  console.writeFile("/sdcard/roms_tolvane/msdos/Quest/data.zip", "data");
  console.writeFile("/sdcard/roms_tolvane/msdos/Busy/GAME.EXE", "busy game");
  console.writeFile(kRoot + "/overlays/old.zip/overlay.png", "overlay");
  console.writeFile("/sdcard/roms_tolvane/gba/Game.gba", "ROM");
  console.writeFile("/tmp/tolvane.done", "1");
  console.makeDirectory("/tmp/overlays");
  console.shell("mount -o bind " + kRoot + "/overlays /tmp/overlays");
  // What three game starts left: a file game, a directory game, and a
  // directory game whose unmount will fail (a process works inside it).
  console.writeFile("/tmp/1111.zip", "stub of Game.gba");
  console.shell("mount -o bind /sdcard/roms_tolvane/gba/Game.gba /tmp/1111.zip");
  for (const char* id : {"2222", "3333"}) {
    console.writeFile(std::string("/tmp/") + id + ".zip.dat", std::string("stub ") + id);
    console.makeDirectory(std::string("/tmp/") + id + ".zip");
  }
  console.shell("mount -o bind /sdcard/roms_tolvane/msdos/Quest /tmp/2222.zip");
  console.shell("mount -o bind /sdcard/roms_tolvane/msdos/Busy /tmp/3333.zip");
  console.shell("cd /tmp/3333.zip && sleep 60 >/dev/null 2>&1 &");
  ASSERT_TRUE(eventually(console, "umount /tmp/3333.zip 2>&1 | grep -q busy"));

  // The stock menu runs from the same shell as the commands, and tells which
  // find they had.
  console.writeFile("/console/hooks/gamemenu", "find --help 2>&1 | head -1 > /console/find\n");
  ConsoleRun run = console.run({"gamemenu"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(GetParam() == Find::BusyBox, console.readFile("/console/find").rfind("BusyBox v", 0) == 0)
      << console.readFile("/console/find");

  EXPECT_FALSE(console.isMountPoint("/tmp/1111.zip"));
  EXPECT_EQ("stub of Game.gba", console.readFile("/tmp/1111.zip"));
  EXPECT_FALSE(console.isMountPoint("/tmp/2222.zip"));
  EXPECT_EQ("stub 2222", console.readFile("/tmp/2222.zip"));
  EXPECT_FALSE(console.exists("/tmp/2222.zip.dat"));
  // The busy one stays as it is, its stub aside, until a later menu start.
  EXPECT_TRUE(console.isMountPoint("/tmp/3333.zip"));
  EXPECT_EQ("stub 3333", console.readFile("/tmp/3333.zip.dat"));
  // The user's files are all still there.
  EXPECT_EQ("save 1", console.readFile("/sdcard/roms_tolvane/msdos/Quest/SAVES.zip/slot1"));
  EXPECT_EQ("data", console.readFile("/sdcard/roms_tolvane/msdos/Quest/data.zip"));
  EXPECT_EQ("busy game", console.readFile("/sdcard/roms_tolvane/msdos/Busy/GAME.EXE"));
  EXPECT_EQ("overlay", console.readFile(kRoot + "/overlays/old.zip/overlay.png"));
  EXPECT_EQ("ROM", console.readFile("/sdcard/roms_tolvane/gba/Game.gba"));

  console.shell("pkill sleep");
  ASSERT_TRUE(eventually(console, "! pidof sleep >/dev/null"));
  console.run({"gamemenu"});
  EXPECT_FALSE(console.isMountPoint("/tmp/3333.zip"));
  EXPECT_EQ("stub 3333", console.readFile("/tmp/3333.zip"));
  EXPECT_EQ("busy game", console.readFile("/sdcard/roms_tolvane/msdos/Busy/GAME.EXE"));
}

// Boot, menu, a game of the user's own, menu, a directory game, menu with
// music, a game that stops the music: the stock menu chooses the games.
TEST_P(ConsoleCycleTest, MenuGameMenu) {
  Console console(GetParam());
  sample::installLibrary(console);
  const std::string starPilot = sample::stubPath(console, "gba", "Star Pilot.gba");
  const std::string starStem = starPilot.substr(0, starPilot.size() - 4);
  const std::string dungeon = sample::stubPath(console, "msdos", "Dungeon");

  // First menu: preparation, scan, and the user starts Star Pilot.
  console.writeFile("/console/menu-choice", "Star Pilot (GBA)");
  ConsoleRun first = console.run({"gamemenu"});
  EXPECT_EQ(0, first.status) << first.errors;
  EXPECT_TRUE(hasLine(first.output, "PARSING GAMES..."));
  EXPECT_TRUE(hasLine(first.output, "Starting ROM:/usr/games/roms/../../../tmp/" + starPilot.substr(5) +
                                    " with core /usr/lib/libretro/mgba_libretro.so")) << first.output;
  EXPECT_EQ("STAR PILOT ROM", console.readFile("/console/retroarch/content"));
  EXPECT_TRUE(console.isMountPoint(starPilot));
  EXPECT_TRUE(console.isMountPoint(starStem + ".srm"));
  EXPECT_EQ("1", console.readFile("/tmp/tolvane_custom"));

  // Second menu: the game's mounts and files are undone; the user starts
  // the directory game.
  console.writeFile("/console/menu-choice", "Dun (DOS)");
  ConsoleRun second = console.run({"gamemenu"});
  EXPECT_EQ(std::string::npos, second.output.find("PARSING GAMES..."));
  EXPECT_TRUE(hasLine(second.output, "EXECUTING SHELL: busybox rm -f /tmp/tolvane_custom 2>&1"));
  EXPECT_FALSE(console.isMountPoint(starPilot));
  EXPECT_NE(std::string::npos, console.readFile(starPilot).find("<rom core="));
  EXPECT_TRUE(console.isMountPoint(starStem + ".srm"));  // save binds stay
  EXPECT_EQ("DUNGEON.DAT\nDUNGEON.EXE\n", console.readFile("/console/retroarch/content"));
  EXPECT_TRUE(console.isMountPoint(dungeon));
  EXPECT_TRUE(console.exists(dungeon + ".dat"));

  // Third menu, now with music: the directory game is undone. The marker
  // the game starts left behind ends this pipe cleaner at once.
  setMenuMusic(console);
  ConsoleRun third = console.run({"gamemenu"});
  EXPECT_EQ(0, third.status);
  EXPECT_FALSE(console.isMountPoint(dungeon));
  EXPECT_FALSE(console.exists(dungeon + ".dat"));
  EXPECT_NE(std::string::npos, console.readFile(dungeon).find("<rom core="));
  EXPECT_TRUE(eventually(console, "[ ! -e /tmp/quitpipes ]"));
  EXPECT_TRUE(eventually(console, "killall -0 mplayer 2>/dev/null"));

  // Fourth menu: its own music replaces the last one's, and the pipe cleaner
  // runs while the menu does.
  ConsoleRun fourth = console.run({"gamemenu"});
  EXPECT_TRUE(hasLine(fourth.output, "EXECUTING SHELL: killall mplayer"));
  EXPECT_TRUE(eventually(console, "killall -0 mplayer 2>/dev/null"));
  std::string processes = console.processes();
  EXPECT_NE(std::string::npos, processes.find("/tmp/tolvane deletepipes")) << processes;
  EXPECT_TRUE(hasLine(console.readFile("/console/journal"),
                  "mplayer [-slave] [-idle] [-softvol] [-volume] [100] [-ao] [alsa:device=hdmi] "
                  "[-playlist] [/tmp/tolvane_tracks]"));

  // A game started from that menu stops both.
  console.writeFile("/tmp/retro_tmp", sample::launchRecord(starPilot));
  ConsoleRun game = console.run({"retroarch", "-f", "-c", "x", "-L", "/usr/lib/libretro/mgba_libretro.so"});
  EXPECT_TRUE(hasLine(game.output, "EXECUTING SHELL: killall mplayer"));
  EXPECT_TRUE(hasLine(game.output, "EXECUTING SHELL: touch /tmp/quitpipes"));
  EXPECT_TRUE(eventually(console, "! killall -0 mplayer 2>/dev/null && [ ! -e /tmp/quitpipes ]"));
  EXPECT_EQ(std::string::npos, console.processes().find("/tmp/tolvane deletepipes"));
}

INSTANTIATE_TEST_SUITE_P(, MenuStartTest, testing::Values(Find::Gnu, Find::BusyBox), findName);
INSTANTIATE_TEST_SUITE_P(, ConsoleCycleTest, testing::Values(Find::Gnu, Find::BusyBox), findName);
