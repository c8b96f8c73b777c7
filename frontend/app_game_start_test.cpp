// Game starts as the stock menu makes them: a launch record naming the game,
// then /tmp/tolvane with the emulator's command word. The console has been
// through its first menu start, so the user's games are listed and stubbed.
#include <algorithm>

#include <gtest/gtest.h>

#include "emulated_console.h"
#include "sample_console.h"

namespace {

// The front end's root folder in the emulated console. Saves, tolvane.xml and the debug log copy
// land under it, and the games folder sits beside it.
const std::string kRoot = EmulatedConsole::kRoot;
const std::string kGames = kRoot + "/../roms_tolvane/";
// The final argument that every expected RetroArch journal line and command carries after the
// core.
const std::string kLaunchArgument(256, 'h');
const std::string kMgba = "/usr/lib/libretro/mgba_libretro.so";

// A console after its first menu start: the sample library is installed, gamemenu lists and stubs
// the games, and the journal is emptied so that only later starts show in it.
struct Console : EmulatedConsole {
  Console() {
    sample::installLibrary(*this);
    run({"gamemenu"});
    writeFile("/console/journal", "");
  }
  // The stock menu starts the game named by `gamePath`.
  ConsoleRun start(const std::string& gamePath, const std::vector<std::string>& arguments) {
    // The front end takes the game from this launch record, so it is written before each run.
    writeFile("/tmp/retro_tmp", sample::launchRecord(gamePath));
    return run(arguments);
  }
  // RetroArch as the stock menu runs it: the core library is argument 6.
  ConsoleRun startRetroArch(const std::string& gamePath, const std::string& core = kMgba) {
    // Argument 0 is /tmp/tolvane, so these put retroarch at 1 and the core library at 6, where
    // runGameStart takes the core name from.
    return start(gamePath, {"retroarch", "-v", "-f", "x", "y", core});
  }
  std::string seen(const std::string& what) { return readFile("/console/retroarch/" + what); }
  bool seenLine(const std::string& what, const std::string& line) {
    return sample::hasLine(seen(what), line);
  }
};

using sample::hasLine;

// A journal line of the emulated retroarch: --fullscreen normally, --verbose when the debug
// setting is on.
std::string retroArchJournal(const std::string& mode, const std::string& core) {
  return "retroarch [" + mode + "] [-c] [/tmp/retroarch.cfg] [-L] [" + core + "] [" +
         kLaunchArgument + "]\n";
}

}  // namespace

TEST(GameStartTest, OwnGameIsMountedAndPlayedThroughRetroArch) {
  Console console;
  // stubPath gives /tmp/<id>.zip for the game; the stem drops .zip and is the base of the
  // stub-side save files.
  std::string stub = sample::stubPath(console, "gba", "Star Pilot.gba");
  std::string stem = stub.substr(0, stub.size() - 4);
  ConsoleRun run = console.startRetroArch(stub);
  EXPECT_EQ(0, run.status);

  // This follows mountOwnGame's order: touch both save pairs, bind the saves, then lift any bind
  // on the stub. Each mount line appears twice, once logged by the mounter and once by the shell.
  // The save base, Star Pilot, is the file name less its last 4 characters.
  std::string expectedStart =
      "EXECUTING SHELL: touch /tmp/quitpipes\n"
      "EXECUTING SHELL: touch \"saves/Star Pilot.srm\"\n"
      "EXECUTING SHELL: touch \"saves/Star Pilot.state\"\n"
      "EXECUTING SHELL: touch \"" + stem + ".srm\"\n"
      "EXECUTING SHELL: touch \"" + stem + ".state\"\n"
      "BIND MOUNTING: mount -o bind \"saves/Star Pilot.srm\" \"" + stem + ".srm\" 2>&1\n"
      "EXECUTING SHELL: mount -o bind \"saves/Star Pilot.srm\" \"" + stem + ".srm\" 2>&1\n"
      "BIND MOUNTING: mount -o bind \"saves/Star Pilot.state\" \"" + stem + ".state\" 2>&1\n"
      "EXECUTING SHELL: mount -o bind \"saves/Star Pilot.state\" \"" + stem + ".state\" 2>&1\n"
      "UNMOUNTING: umount \"" + stub + "\" 2>&1\n"
      "EXECUTING SHELL: umount \"" + stub + "\" 2>&1\n";
  EXPECT_NE(std::string::npos, run.output.find(expectedStart)) << run.output;
  // After the unmount, the real game under the games folder is bound over the stub.
  EXPECT_TRUE(hasLine(run.output, "BIND MOUNTING: mount -o bind \"" + kGames + "gba/Star Pilot.gba\" \"" +
                                  stub + "\" 2>&1"));
  EXPECT_TRUE(hasLine(run.output, "BINARY PATCHING:printf '\\x00' | dd of=/tmp/retro_tmp bs=1 seek=552 count=1 conv=notrunc"));
  EXPECT_TRUE(hasLine(run.output, "Starting ROM:" + stub + " with core " + kMgba));
  EXPECT_TRUE(hasLine(run.output, "WOULD PLAY:" + stub + " with " + kMgba));
  std::string command = "/usr/bin/retroarch --fullscreen -c /tmp/retroarch.cfg -L " + kMgba + " " +
                        kLaunchArgument + " 2>&1";
  EXPECT_TRUE(hasLine(run.output, "RETROARCH CMD: " + command));
  // The argument lines close the log.
  std::string tail = "0: /tmp/tolvane\n1: retroarch\n2: -v\n3: -f\n4: x\n5: y\n6: " + kMgba + "\n";
  EXPECT_EQ(tail, run.output.substr(run.output.size() - tail.size()));

  // What RetroArch saw: the command, the real game at the stub path, the
  // configuration with this game's settings and the keymap.
  EXPECT_EQ(retroArchJournal("--fullscreen", kMgba), console.journal());
  EXPECT_EQ("STAR PILOT ROM", console.seen("content"));
  EXPECT_TRUE(console.seenLine("config", "system_directory = \"" + kRoot + "/../roms_tolvane/bios\""));
  EXPECT_TRUE(console.seenLine("config", "aspect_ratio_index = \"1\""));  // per game
  EXPECT_TRUE(console.seenLine("config", "video_smooth = \"true\""));     // per core
  EXPECT_TRUE(console.seenLine("config", "input_overlay = \"/tmp/overlays/tarvo-royale/tarvo-royale.cfg\""));
  EXPECT_TRUE(console.seenLine("config", "input_overlay_opacity = \"0.3\""));
  std::string options = console.seen("options");
  EXPECT_EQ(182, std::count(options.begin(), options.end(), '\n'));
  // Characters 5 to 8 of the stub path are the game id after /tmp/; the id names the per-game
  // remapping file.
  std::string id = stub.substr(5, 4);
  EXPECT_EQ("/tmp/remappings/mGBA/" + id + ".rmp\n", console.seen("remappings"));
  EXPECT_EQ("input_player1_btn_a = \"1\"\n", console.readFile("/tmp/remappings/mGBA/" + id + ".rmp"));

  // What stays after the start: the binds, the saves, the marker and the
  // launch record with its credit, filter and scanline bytes cleared.
  for (const std::string& point : {stub, stem + ".srm", stem + ".state"})
    EXPECT_TRUE(console.isMountPoint(point)) << point;
  EXPECT_TRUE(console.exists(kRoot + "/saves/Star Pilot.srm"));
  EXPECT_EQ("1", console.readFile("/tmp/tolvane_custom"));
  std::string record = console.readFile("/tmp/retro_tmp");
  std::string expected = sample::launchRecord(stub);
  // Only these three bytes of the launch record differ from what was written before the start.
  expected[552] = expected[768] = expected[772] = 0;
  EXPECT_EQ(expected, record);
}

TEST(GameStartTest, DirectoryGameIsBoundOnAStubDirectory) {
  Console console;
  // Dungeon is a directory game, so the stub file cannot take its bind directly.
  std::string stub = sample::stubPath(console, "msdos", "Dungeon");
  std::string stubText = console.readFile(stub);
  ConsoleRun run = console.startRetroArch(stub, "/usr/lib/libretro/dosbox_svn_libretro.so");
  // The stub's text moves to stub.dat and an empty directory takes its place, so a directory can
  // be bound there. The check below shows that the text survives.
  EXPECT_TRUE(hasLine(run.output, "EXECUTING SHELL: mv \"" + stub + "\" \"" + stub + ".dat\""));
  EXPECT_TRUE(hasLine(run.output, "EXECUTING SHELL: mkdir \"" + stub + "\""));
  EXPECT_EQ("DUNGEON.DAT\nDUNGEON.EXE\n", console.seen("content"));
  EXPECT_TRUE(console.isMountPoint(stub));
  EXPECT_EQ(stubText, console.readFile(stub + ".dat"));
  EXPECT_TRUE(console.exists(kRoot + "/saves/Dun.srm"));  // the name less 4 characters
}

TEST(GameStartTest, ScriptGameRunsThroughBashWithoutSaves) {
  Console console;
  std::string stub = sample::stubPath(console, "scripts", "hello.sh");
  ConsoleRun run = console.startRetroArch(stub);
  EXPECT_EQ(0, run.status);
  // A core path starting with shell skips the save files. The stub is still rebound, and bash runs
  // the real path, not the stub.
  EXPECT_EQ(std::string::npos, run.output.find("touch \"saves/")) << run.output;
  EXPECT_TRUE(hasLine(run.output, "UNMOUNTING: umount \"" + stub + "\" 2>&1"));
  EXPECT_TRUE(hasLine(run.output, "BIND MOUNTING: mount -o bind \"" + kGames + "scripts/hello.sh\" \"" + stub + "\" 2>&1"));
  EXPECT_TRUE(hasLine(run.output, "Starting ROM:" + stub + " with core shell"));
  // The script's own output comes between the bash line and the argument lines, so it ran before
  // the log closed.
  EXPECT_NE(std::string::npos,
            run.output.find("Running SHELL:\nEXECUTING SHELL: bash \"" + kGames +
                            "scripts/hello.sh\"\nHello from a script game\n0: /tmp/tolvane\n"));
  EXPECT_EQ("ran\n", console.readFile("/console/script-ran"));
  EXPECT_EQ("", console.journal());  // no RetroArch
  EXPECT_FALSE(console.exists("/tmp/tolvane_custom"));
}

TEST(GameStartTest, StockGameThroughRetroArch) {
  Console console;
  const std::string core = "/usr/lib/libretro/snes9x_libretro.so";
  ConsoleRun run = console.startRetroArch("/mnt/roms/snes/mario.zip", core);
  EXPECT_EQ(0, run.status);
  // A stock game path is not a stub, so nothing is mounted and the bios folder is not set in the
  // configuration. A different byte of the launch record is cleared than for an own game.
  EXPECT_EQ(std::string::npos, run.output.find("MOUNTING")) << run.output;
  EXPECT_TRUE(hasLine(run.output, "BINARY PATCHING:printf '\\x00' | dd of=/tmp/retro_tmp bs=1 seek=768 count=1 conv=notrunc"));
  EXPECT_EQ(retroArchJournal("--fullscreen", core), console.journal());
  EXPECT_FALSE(console.seenLine("config", "system_directory = \"" + kRoot + "/../roms_tolvane/bios\""));
  EXPECT_FALSE(console.exists("/tmp/tolvane_custom"));
}

TEST(GameStartTest, FbaAlwaysPlaysWithFbAlpha2012) {
  Console console;
  const std::string fba = "/usr/lib/libretro/fbalpha2012_libretro.so";
  // Over the stub's own core, and whatever the other arguments say.
  std::string stub = sample::stubPath(console, "gba", "Star Pilot.gba");
  // fba replaces the command word with retroarch and the core name with fbalpha2012, so the
  // mame2003 library and the other arguments are ignored; the argument lines still show fba.
  ConsoleRun run = console.start(stub, {"fba", "-x", "/usr/lib/libretro/mame2003_libretro.so", "a", "b", "c"});
  EXPECT_EQ(0, run.status);
  EXPECT_TRUE(hasLine(run.output, "Starting ROM:" + stub + " with core " + fba));
  EXPECT_EQ(retroArchJournal("--fullscreen", fba), console.journal());
  EXPECT_EQ("STAR PILOT ROM", console.seen("content"));
  EXPECT_TRUE(hasLine(run.output, "1: fba"));
  // A per-game core in tolvane.xml still wins.
  console.writeFile("/console/journal", "");
  console.start(sample::stubPath(console, "gb", "Tetrix.gb"), {"fba"});
  EXPECT_EQ(retroArchJournal("--fullscreen", "/usr/lib/libretro/tgbdual_libretro.so"), console.journal());
  // A stock game too becomes a game of the front end's.
  console.writeFile("/console/journal", "");
  run = console.start("/mnt/roms/mslug.zip", {"fba"});
  EXPECT_EQ(retroArchJournal("--fullscreen", fba), console.journal());
  EXPECT_EQ("1", console.readFile("/tmp/tolvane_custom"));
}

TEST(GameStartTest, XmameRunsStockGamesWithTheStockEmulator) {
  Console console;
  ConsoleRun run = console.start("/mnt/roms/mame/pacman.zip", {"xmame", "pac", "man", "-x"});
  EXPECT_EQ(0, run.status);
  // The arguments after the command word are joined with no separator: pac, man and -x give
  // pacman-x.
  EXPECT_TRUE(hasLine(run.output, "EXECUTING SHELL: /usr/bin/xmame.SDL pacman-x 2>&1"));
  EXPECT_EQ("xmame.SDL [pacman-x]\n", console.journal());
  // The xmame branch exits straight after the emulator returns, before the argument lines are
  // logged.
  EXPECT_EQ(std::string::npos, run.output.find("0: /tmp/tolvane")) << run.output;
  EXPECT_TRUE(hasLine(run.output, "BINARY PATCHING:printf '\\x00' | dd of=/tmp/retro_tmp bs=1 seek=552 count=1 conv=notrunc"));

  // One of the user's own games goes through RetroArch, with no core name.
  console.writeFile("/console/journal", "");
  std::string stub = sample::stubPath(console, "gba", "Star Pilot.gba");
  // The stub identifies as an own game, so xmame switches to retroarch and mgba is used, as for a
  // retroarch start.
  run = console.start(stub, {"xmame", "pacman"});
  EXPECT_EQ(retroArchJournal("--fullscreen", kMgba), console.journal());
  EXPECT_EQ("STAR PILOT ROM", console.seen("content"));
  EXPECT_TRUE(hasLine(run.output, "1: xmame"));
}

TEST(GameStartTest, RetroArchWithFewArgumentsHasNoCoreName) {
  Console console;
  ConsoleRun run = console.start("/mnt/roms/x.zip", {"retroarch", "a"});
  // With only two arguments there is no argument 6, so the core name is empty and the core path is
  // built around nothing.
  EXPECT_EQ(retroArchJournal("--fullscreen", "/usr/lib/libretro/_libretro.so"), console.journal());
}

TEST(GameStartTest, MissingStubStartsAsAStockGame) {
  Console console;
  // /tmp/ffff.zip does not exist, so no own game is found and the start is a plain stock one.
  ConsoleRun run = console.startRetroArch("/tmp/ffff.zip");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(std::string::npos, run.output.find("MOUNTING")) << run.output;
  EXPECT_EQ(retroArchJournal("--fullscreen", kMgba), console.journal());
}

// Launch records whose game has no stub name: none at all, or a game path
// ending in "/." or "/..", which would name /tmp itself or "/". Nothing is
// mounted or unmounted, /tmp keeps its files, and the menu starts again.
TEST(GameStartTest, NoStubNameMeansNoMounts) {
  struct Case {
    const char* name;
    std::string gamePath;  // "" for no launch record
    std::string romEntry;  // added to tolvane.xml
    std::vector<std::string> arguments;
  } cases[] = {
      {"fba without a launch record", "", "", {"fba"}},
      {"fba for a folder's \".\"", kGames + "gba/.", "", {"fba"}},
      {"fba for a folder's \"..\"", kGames + "gba/..", "", {"fba"}},
      {"a per-game core for \".\"", kGames + "gba/.", "<rom name=\".\" core=\"gpsp\"/>",
       {"retroarch", "-v", "-f", "x", "y", kMgba}},
  };
  for (const Case& c : cases) {
    Console console;
    std::string stub = sample::stubPath(console, "gba", "Star Pilot.gba");
    std::string stubText = console.readFile(stub);
    std::string xml = console.readFile(kRoot + "/tolvane.xml");
    // The entry goes right after the 6-character <roms> opening tag. The last case gives "." a
    // core of its own, so the per-game path is taken too.
    console.writeFile(kRoot + "/tolvane.xml", xml.insert(xml.find("<roms>") + 6, c.romEntry));
    std::vector<std::string> mountsBefore = console.mountPoints();
    // Removing the record leaves the start with no game path at all.
    if (c.gamePath.empty())
      console.shell("rm /tmp/retro_tmp");
    else
      console.writeFile("/tmp/retro_tmp", sample::launchRecord(c.gamePath));
    ConsoleRun run = console.run(c.arguments);
    EXPECT_EQ(0, run.status) << c.name;
    EXPECT_EQ(std::string::npos, run.output.find("MOUNTING")) << c.name << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("touch \"")) << c.name << run.output;
    // With an empty name the stub path would be /tmp/, which less 4 characters is /, so its save
    // would be /.srm.
    EXPECT_FALSE(console.exists("/.srm")) << c.name;
    EXPECT_EQ(mountsBefore, console.mountPoints()) << c.name;
    EXPECT_EQ(stubText, console.readFile(stub)) << c.name;
    EXPECT_TRUE(console.exists("/tmp/tolvane")) << c.name;
    EXPECT_TRUE(console.exists("/tmp/retro_tmp")) << c.name;

    // A menu start afterwards still runs and reaches the stock menu.
    ConsoleRun menu = console.run({"gamemenu"});
    EXPECT_EQ(0, menu.status) << c.name << menu.errors;
    EXPECT_TRUE(hasLine(menu.output, "STARTING GAMEMENU")) << c.name;
    EXPECT_TRUE(hasLine(console.journal(), "gamemenu")) << c.name;
  }
}

// Stock launch records that name one of the console's own mounts under /tmp:
// only a bind on a stub is lifted before a start, and the game started
// through the stock menu's path to its stub still finds it.
TEST(GameStartTest, StockStartsLeaveTheConsolesMounts) {
  Console console;
  std::string stub = sample::stubPath(console, "gba", "Star Pilot.gba");
  std::string stem = stub.substr(0, stub.size() - 4);
  // After this start, the stub and its two saves are bound, in addition to the console's own
  // mounts under /tmp.
  console.startRetroArch(stub);  // binds the game and its saves
  const std::string snes9x = "/usr/lib/libretro/snes9x_libretro.so";
  std::vector<std::string> mountsBefore = console.mountPoints();
  for (const std::string& point : {std::string("/tmp/overlays"), std::string("/tmp/retroarch"), stem + ".srm"}) {
    ASSERT_TRUE(console.isMountPoint(point)) << point;
    // The dotted path names an existing mount point, not a stub, and nothing is unmounted.
    ConsoleRun run = console.startRetroArch("/usr/games/roms/../../.." + point, snes9x);
    EXPECT_EQ(0, run.status) << point;
    EXPECT_EQ(std::string::npos, run.output.find("UNMOUNTING")) << point << run.output;
    EXPECT_EQ(mountsBefore, console.mountPoints()) << point;
  }

  console.makeDirectory("/usr/games/roms");  // as the stock menu has it
  // With /usr/games/roms present, the dotted path reaches the stub, whose bind is lifted and made
  // again. The log keeps the path as written.
  ConsoleRun again = console.startRetroArch("/usr/games/roms/../../.." + stub);
  EXPECT_TRUE(hasLine(again.output, "UNMOUNTING: umount \"" + stub + "\" 2>&1"));
  EXPECT_TRUE(hasLine(again.output, "Starting ROM:/usr/games/roms/../../.." + stub + " with core " + kMgba));
  EXPECT_EQ("STAR PILOT ROM", console.seen("content"));

  // The menu start lifts the stub's bind but keeps the save binds and the console's own mounts,
  // and the overlay configuration is unchanged.
  ConsoleRun menu = console.run({"gamemenu"});
  EXPECT_EQ(0, menu.status);
  EXPECT_FALSE(console.isMountPoint(stub));
  for (const std::string& point : {std::string("/tmp/overlays"), std::string("/tmp/retroarch"), stem + ".srm"})
    EXPECT_TRUE(console.isMountPoint(point)) << point;
  EXPECT_EQ("overlays = 1\n", console.readFile("/tmp/overlays/tarvo-royale/tarvo-royale.cfg"));
}

TEST(GameStartTest, NamesWithShellCharactersAreStartedAsThemselves) {
  Console console;
  // The name holds quotes, command substitution, backticks, a backslash and $HOME. Each must reach
  // the shell quoted, so the file is opened under its own name and no PWNED file appears.
  const std::string file = "Say \"$(touch PWNED)\" `touch PWNED` \\ $HOME.gba";
  console.writeFile("/sdcard/roms_tolvane/gba/" + file, "ODD NAME ROM");
  // Removing /tmp/tolvane.done before the menu start makes it list and stub the new file, which
  // stubPath then finds.
  console.shell("rm /tmp/tolvane.done");
  console.run({"gamemenu"});
  std::string stub = sample::stubPath(console, "gba", file);
  ConsoleRun run = console.startRetroArch(stub);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("ODD NAME ROM", console.seen("content"));
  // The save is named by the file name less .gba, shell characters and all.
  EXPECT_TRUE(console.exists(kRoot + "/saves/" + file.substr(0, file.size() - 4) + ".srm"));
  EXPECT_FALSE(console.exists(kRoot + "/PWNED"));

  // A script game of that kind runs as that file and nothing else.
  const std::string script = "run $(touch PWNED) \"x\".sh";
  console.writeFile("/sdcard/roms_tolvane/scripts/" + script, "echo \"I am $0\"\n");
  console.shell("rm /tmp/tolvane.done");
  console.run({"gamemenu"});
  run = console.startRetroArch(sample::stubPath(console, "scripts", script));
  // $0 in the script is the real file path as given to bash, so the name arrived as one quoted
  // word.
  EXPECT_TRUE(hasLine(run.output, "I am " + kGames + "scripts/" + script)) << run.output;
  EXPECT_FALSE(console.exists(kRoot + "/PWNED"));
  EXPECT_FALSE(console.exists("/PWNED"));
}

TEST(GameStartTest, DebugCopiesTheLogAfterTheGame) {
  Console console;
  // A tolvane.xml holding only the debug setting turns RetroArch verbose and adds the log copy.
  console.writeFile(kRoot + "/tolvane.xml",
                    "<tolvane><system><setting name=\"debug\" value=\"true\"/></system></tolvane>");
  console.writeFile("/tmp/tolvane.txt", "the console's own log");
  ConsoleRun run = console.startRetroArch("/mnt/roms/x.zip");
  EXPECT_EQ(retroArchJournal("--verbose", kMgba), console.journal());
  // The copy runs after RetroArch returns and before the argument lines. Its ./ target resolves
  // under the root folder, as the next check shows.
  EXPECT_NE(std::string::npos,
            run.output.find("2>&1\nEXECUTING SHELL: busybox cp -f /tmp/tolvane.txt ./tolvane.txt\n0: /tmp/tolvane\n"))
      << run.output;
  EXPECT_EQ("the console's own log", console.readFile(kRoot + "/tolvane.txt"));
  // Both files are printed before RetroArch starts.
  EXPECT_TRUE(hasLine(run.output, "xmb_vertical_thumbnails = \"false\""));
  EXPECT_TRUE(hasLine(run.output, "video_smooth = \"false\""));
}

// Two starts with no menu in between: the first start's bind still covers the
// stub when the second one reads it.
TEST(GameStartTest, SecondStartWithoutAMenuInBetween) {
  Console console;
  std::string stub = sample::stubPath(console, "gba", "Star Pilot.gba");
  // The first start leaves the real game bound over the stub, so the second start reads the game
  // through that bind.
  console.startRetroArch(stub);
  console.writeFile("/console/journal", "");
  ConsoleRun run = console.startRetroArch(stub);
  EXPECT_EQ(retroArchJournal("--fullscreen", kMgba), console.journal());
  EXPECT_EQ("STAR PILOT ROM", console.seen("content"));
  // The game is still recognised as an own game, with its bios folder and per-game settings.
  EXPECT_TRUE(console.seenLine("config", "system_directory = \"" + kRoot + "/../roms_tolvane/bios\""));
  EXPECT_TRUE(console.seenLine("config", "aspect_ratio_index = \"1\""));
  EXPECT_TRUE(hasLine(run.output, "WOULD PLAY:" + stub + " with " + kMgba));
}

TEST(GameStartTest, SecondStartOfADirectoryGameWithoutAMenuInBetween) {
  Console console;
  std::string stub = sample::stubPath(console, "msdos", "Dungeon");
  const std::string dosbox = "/usr/lib/libretro/dosbox_svn_libretro.so";
  console.startRetroArch(stub, dosbox);
  // Here the stub is already a directory with the game bound on it.
  ConsoleRun run = console.startRetroArch(stub, dosbox);
  EXPECT_EQ("DUNGEON.DAT\nDUNGEON.EXE\n", console.seen("content"));
  EXPECT_TRUE(console.seenLine("config", "system_directory = \"" + kRoot + "/../roms_tolvane/bios\""));
  EXPECT_TRUE(hasLine(run.output, "WOULD PLAY:" + stub + " with " + dosbox)) << run.output;
  // The next menu start puts everything back.
  console.run({"gamemenu"});
  // The stub is a plain file again and stub.dat is gone. The file names the dosbox_svn core under
  // the root, which grep -q finds with status 0.
  EXPECT_FALSE(console.isMountPoint(stub));
  EXPECT_FALSE(console.exists(stub + ".dat"));
  EXPECT_EQ(0, console.shell("grep -q 'core=\"" + kRoot + "/cores/dosbox_svn\"' " + stub).status);
}
