/*
 * Checks GameIdentifier end to end inside an emulated console. Each test writes the launch record,
 * any stub and tolvane.xml, then runs identifyGame from the front end's root directory and
 * compares the printed GameInfo fields. The cases cover stock games, the user's own games read
 * from their stubs in /tmp, script games, the fba core name and cores placed in the root's cores
 * directory. They also cover a fixed stub read when a development directory exists, and the
 * lifting of a bind mount left over a stub.
 */
#include "game_identifier.h"

#include <iostream>

#include <gtest/gtest.h>

#include "emulated_console.h"

namespace {

const std::string kRoot = EmulatedConsole::kRoot;

std::string launchRecord(const std::string& gamePath) {
  // The record is 1024 zero bytes with the game path written from offset 200, so the path ends at
  // the first zero after it; a path of 20 characters fills offsets 200 to 219.
  std::string record(1024, '\0');
  record.replace(200, gamePath.size(), gamePath);
  return record;
}

std::string stub(const std::string& core, const std::string& path) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<rom core=\"" + core +
         "\" path=\"" + path + "\"/>\n";
}

// The GameInfo as one line: custom|romFilePath|romFileName|contentPath|corePath|settingsKey
std::string identify(EmulatedConsole& console, const std::string& coreName) {
  RunOptions options;
  options.workingDirectory = kRoot;
  // The lambda runs inside the console with the root as working directory, so Library reads the
  // tolvane.xml the test wrote there; only what the lambda prints is returned.
  return console.inside([&] {
    GameInfo g = GameIdentifier().identifyGame(coreName);
    std::cout << g.isCustom << "|" << g.romFilePath << "|" << g.romFileName << "|"
              << g.contentPath << "|" << g.corePath << "|" << g.settingsKey;
  }, options).output;
}

const std::string kGba = kRoot + "/../roms_tolvane/gba/Pac & Go.gba";

}  // namespace

TEST(GameIdentifierTest, GamesAndTheirCores) {
  // Without a usable stub the stock path is both romFilePath and contentPath, and isCustom stays 0
  // unless a per-game entry or fbalpha2012 picks the core. With a stub, contentPath and
  // settingsKey come from its path, and its core is replaced by a per-game entry (matched by the
  // played file's name, not the stub's) or by fbalpha2012. A stub core ending in "shell" overrides
  // both and gives "shell". A stub core such as kRoot/cores/mgba becomes
  // /usr/lib/libretro/mgba_libretro.so.
  struct Case {
    const char* name;
    std::string launchPath;           // what the launch record names; "" for no record
    std::string stubFile, stubText;   // a stub to write, if any
    std::string romEntries;           // <rom> elements of tolvane.xml
    std::string coreName;
    std::string expected;
  } cases[] = {
      {"stock game", "/mnt/roms/mslug.zip", "", "", "", "mame2003_libretro.so",
       "0|/mnt/roms/mslug.zip|mslug.zip|/mnt/roms/mslug.zip|/usr/lib/libretro/mame2003_libretro.so|"},
      {"stock game with a per-game core", "/mnt/roms/mslug.zip", "", "",
       "<rom name=\"mslug.zip\" core=\"fbneo\"/>", "mame2003_libretro.so",
       "1|/mnt/roms/mslug.zip|mslug.zip|/mnt/roms/mslug.zip|/usr/lib/libretro/fbneo_libretro.so|"},
      {"fba for a stock game", "/mnt/roms/mslug.zip", "", "", "", "fbalpha2012",
       "1|/mnt/roms/mslug.zip|mslug.zip|/mnt/roms/mslug.zip|/usr/lib/libretro/fbalpha2012_libretro.so|"},
      {"own game", "/tmp/0a1b.zip", "/tmp/0a1b.zip", stub(kRoot + "/cores/mgba", kGba), "", "",
       "1|/tmp/0a1b.zip|0a1b.zip|" + kGba + "|/usr/lib/libretro/mgba_libretro.so|Pac & Go.gba"},
      {"own game, stub written with entities", "/tmp/0a1b.zip", "/tmp/0a1b.zip",
       stub(kRoot + "/cores/mgba", kRoot + "/../roms_tolvane/gba/Pac &amp; Go.gba"), "", "x",
       "1|/tmp/0a1b.zip|0a1b.zip|" + kGba + "|/usr/lib/libretro/mgba_libretro.so|Pac & Go.gba"},
      {"per-game core wins over the stub's", "/tmp/0a1b.zip", "/tmp/0a1b.zip",
       stub(kRoot + "/cores/mgba", kGba),
       "<rom name=\"0a1b.zip\" core=\"wrong\"/><rom name=\"Pac &amp; Go.gba\" core=\"gpsp\"/>", "",
       "1|/tmp/0a1b.zip|0a1b.zip|" + kGba + "|/usr/lib/libretro/gpsp_libretro.so|Pac & Go.gba"},
      {"fba replaces the stub's core", "/tmp/0a1b.zip", "/tmp/0a1b.zip",
       stub(kRoot + "/cores/mame2003", kRoot + "/../roms_tolvane/arcade/dino.zip"), "", "fbalpha2012",
       "1|/tmp/0a1b.zip|0a1b.zip|" + kRoot + "/../roms_tolvane/arcade/dino.zip|/usr/lib/libretro/fbalpha2012_libretro.so|dino.zip"},
      {"script game", "/tmp/5e6f.zip", "/tmp/5e6f.zip",
       stub(kRoot + "/cores/shell", kRoot + "/../roms_tolvane/scripts/hello.sh"),
       "<rom name=\"hello.sh\" core=\"mgba\"/>", "fbalpha2012",
       "1|/tmp/5e6f.zip|5e6f.zip|" + kRoot + "/../roms_tolvane/scripts/hello.sh|shell|hello.sh"},
      {"core ending in shell", "/tmp/5e6f.zip", "/tmp/5e6f.zip",
       stub("/x/bashshell", "/s/run"), "", "",
       "1|/tmp/5e6f.zip|5e6f.zip|/s/run|shell|run"},
      {"prefix before /tmp/", "/media/tmp/0a1b.zip", "/tmp/0a1b.zip",
       stub(kRoot + "/cores/mgba", kGba), "", "",
       "1|/media/tmp/0a1b.zip|0a1b.zip|" + kGba + "|/usr/lib/libretro/mgba_libretro.so|Pac & Go.gba"},
      {"missing stub", "/tmp/0a1b.zip", "", "", "", "mgba_libretro.so",
       "0|/tmp/0a1b.zip|0a1b.zip|/tmp/0a1b.zip|/usr/lib/libretro/mgba_libretro.so|"},
      {"stub that is no XML", "/tmp/0a1b.zip", "/tmp/0a1b.zip", "PK\x03\x04 zip bytes", "", "mgba",
       "0|/tmp/0a1b.zip|0a1b.zip|/tmp/0a1b.zip|/usr/lib/libretro/mgba_libretro.so|"},
      {"stub without core", "/tmp/0a1b.zip", "/tmp/0a1b.zip", "<rom path=\"/x/y.gba\"/>", "", "mgba",
       "0|/tmp/0a1b.zip|0a1b.zip|/tmp/0a1b.zip|/usr/lib/libretro/mgba_libretro.so|"},
      // A stub naming a core but no game is no stub: nothing would be played.
      {"stub without path", "/tmp/0a1b.zip", "/tmp/0a1b.zip", "<rom core=\"/c/gpsp\"/>", "", "mgba",
       "0|/tmp/0a1b.zip|0a1b.zip|/tmp/0a1b.zip|/usr/lib/libretro/mgba_libretro.so|"},
      {"no launch record", "", "", "", "", "",
       "0||||/usr/lib/libretro/_libretro.so|"},
  };
  // Each case gets a fresh console, so stubs, records and mounts from one case never reach the
  // next.
  for (const Case& c : cases) {
    EmulatedConsole console;
    if (!c.launchPath.empty())
      console.writeFile("/tmp/retro_tmp", launchRecord(c.launchPath));
    if (!c.stubFile.empty())
      console.writeFile(c.stubFile, c.stubText);
    // tolvane.xml is always written, even with no rom entries, so Library finds a file and does
    // not create its default one.
    console.writeFile(kRoot + "/tolvane.xml", "<tolvane><roms>" + c.romEntries + "</roms></tolvane>");
    EXPECT_EQ(c.expected, identify(console, c.coreName)) << c.name;
  }
}

TEST(GameIdentifierTest, CoresInTheRootWin) {
  EmulatedConsole console;
  console.writeFile("/tmp/retro_tmp", launchRecord("/mnt/roms/mslug.zip"));
  // A core library in the root's cores directory is preferred to the firmware's, so fbalpha2012
  // resolves there.
  console.writeFile(kRoot + "/cores/fbalpha2012_libretro.so", "");
  console.writeFile(kRoot + "/cores/_libretro.so", "");
  EXPECT_EQ("1|/mnt/roms/mslug.zip|mslug.zip|/mnt/roms/mslug.zip|" + kRoot +
                "/cores/fbalpha2012_libretro.so|",
            identify(console, "fbalpha2012"));
  // An empty core name becomes "_libretro.so", and that file in the cores directory is picked too,
  // with isCustom still 0.
  EXPECT_EQ("0|/mnt/roms/mslug.zip|mslug.zip|/mnt/roms/mslug.zip|" + kRoot + "/cores/_libretro.so|",
            identify(console, ""));
  // A library's file name is looked up with the ending doubled, so it falls
  // back to the firmware's directory.
  console.writeFile(kRoot + "/cores/mgba_libretro.so", "");
  EXPECT_EQ("0|/mnt/roms/mslug.zip|mslug.zip|/mnt/roms/mslug.zip|/usr/lib/libretro/mgba_libretro.so|",
            identify(console, "mgba_libretro.so"));
}

// With that home directory present, the stub at /tmp/1d60.zip is read although the launch record
// names a stock game, so romFilePath and romFileName are the stub's.
TEST(GameIdentifierTest, DevelopmentSwitchReadsAFixedStub) {
  EmulatedConsole console;
  console.writeFile("/tmp/retro_tmp", launchRecord("/mnt/roms/mslug.zip"));
  console.writeFile("/tmp/1d60.zip", stub(kRoot + "/cores/mgba", kGba));
  console.makeDirectory("/home/kemrit");
  EXPECT_EQ("1|/tmp/1d60.zip|1d60.zip|" + kGba + "|/usr/lib/libretro/mgba_libretro.so|Pac & Go.gba",
            identify(console, ""));
}

// A game still bound over its stub from the last start is lifted off it; any
// other mount the launch path names under /tmp belongs to the console.
TEST(GameIdentifierTest, LiftsOnlyBindsOnStubs) {
  // Only the first two launch paths are lifted; they reach /tmp/0a1b.zip and /tmp/9f3c.zip, the
  // second through ".." steps. Upper-case or non-hex digits, three or five digits, another ending,
  // a sub-directory or a plain name keep their mount.
  struct Case {
    std::string launchPath, mountPoint;
    bool lifted;
  } cases[] = {
      {"/tmp/0a1b.zip", "/tmp/0a1b.zip", true},
      {"/usr/games/roms/../../../tmp/9f3c.zip", "/tmp/9f3c.zip", true},
      {"/tmp/0A1B.zip", "/tmp/0A1B.zip", false},
      {"/tmp/0a1g.zip", "/tmp/0a1g.zip", false},
      {"/tmp/a1b.zip", "/tmp/a1b.zip", false},
      {"/tmp/0a1b2.zip", "/tmp/0a1b2.zip", false},
      {"/tmp/0a1b.zip.dat", "/tmp/0a1b.zip.dat", false},
      {"/tmp/0a1b.srm", "/tmp/0a1b.srm", false},
      {"/tmp/x/0a1b.zip", "/tmp/x/0a1b.zip", false},
      {"/usr/games/roms/../../../tmp/overlays", "/tmp/overlays", false},
  };
  EmulatedConsole console;
  // The file bound over each mount point in turn.
  console.writeFile("/sdcard/roms_tolvane/gba/Game.gba", "ROM");
  for (const Case& c : cases) {
    // A bind mount needs an existing file as its target, so the stub is written first.
    console.writeFile(c.mountPoint, "stub");
    ASSERT_EQ(0, console.shell("mount -o bind /sdcard/roms_tolvane/gba/Game.gba " + c.mountPoint).status);
    console.writeFile("/tmp/retro_tmp", launchRecord(c.launchPath));
    // Only the effect on mounts is checked; the printed GameInfo is dropped.
    identify(console, "");
    // isMountPoint stays true exactly when the bind was kept.
    EXPECT_EQ(!c.lifted, console.isMountPoint(c.mountPoint)) << c.launchPath;
  }
}
