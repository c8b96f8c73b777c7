/*
 * Runs GameScanner inside an emulated console and checks three results together: the log lines,
 * the bytes of /tmp/addgame_list (a count followed by long records) and the stubs in /tmp with
 * their XML. The first test walks a varied library. The second shows that nothing is listed or
 * stubbed without a stock list, and that a directory in a stub's place costs only that stub.
 */
#include "game_scanner.h"

#include <map>
#include <set>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "emulated_console.h"
#include "sample_console.h"

namespace {

const std::string kRoot = EmulatedConsole::kRoot;
const std::string kGames = "/sdcard/roms_tolvane/";

// Zelda.gba has two rom entries; the first carries no core and is passed over, so the second's
// vba_next is used.
const char kLibrary[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<tolvane>
    <emulators>
        <emulator suffix="GBA" folder="gba" core="mgba"/>
        <emulator suffix="SNES" folder="snes" core="snes9x"/>
        <emulator suffix="NES" folder="nes"/>
        <emulator folder="md" core="genesis_plus_gx"/>
        <emulator suffix="MD" core="genesis_plus_gx"/>
        <emulator suffix="DOS" folder="msdos" core=""/>
        <emulator suffix="Script" folder="scripts" core="shell"/>
        <emulator suffix="SFC" folder="snes" core="snes9x2010"/>
        <emulator suffix="Arcade" folder="Arcade" core="fbneo"/>
        <emulator suffix="PCE" folder="pce" core="mednafen_pce_fast"/>
    </emulators>
    <roms>
        <rom name="Doom.zip" core="dosbox_pure"/>
        <rom name="Zelda.gba" smoothPixels="true"/>
        <rom name="Zelda.gba" core="vba_next"/>
    </roms>
</tolvane>
)";

// The count as four bytes, lowest first: 2 gives the bytes 2, 0, 0, 0.
std::string countBytes(int32_t count) {
  uint32_t bits = static_cast<uint32_t>(count);
  return {static_cast<char>(bits), static_cast<char>(bits >> 8),
          static_cast<char>(bits >> 16), static_cast<char>(bits >> 24)};
}

using sample::longRecord;

std::string stub(const std::string& core, const std::string& path) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
         "<rom core=\"" + core + "\" path=\"" + path + "\"/>\n";
}

std::string scan(EmulatedConsole& console) {
  RunOptions options;
  options.workingDirectory = kRoot;
  return console.inside([] { GameScanner().scan("../roms_tolvane"); }, options).output;
}

// The stubs in /tmp, by name.
std::set<std::string> stubs(EmulatedConsole& console) {
  // ls prints one name per line, and the loop cuts at each newline, so names keep their spaces.
  std::string listing = console.shell("cd /tmp && ls -d *.zip").output;
  std::set<std::string> names;
  for (size_t start = 0, end; (end = listing.find('\n', start)) != std::string::npos; start = end + 1)
    names.insert(listing.substr(start, end - start));
  return names;
}

void writeGame(EmulatedConsole& console, const std::string& path) {
  console.writeFile(kGames + path, "game data of " + path);
}

}  // namespace

// A first run over a library as users keep it. Ids are the first four digits
// of md5sum of folder/file.
TEST(GameScannerTest, ListsAndStubsEveryGameOfALibrary) {
  EmulatedConsole console;
  console.installFba();  // long records
  console.writeFile(kRoot + "/tolvane.xml", kLibrary);
  std::string stock = longRecord("/usr/games/mslug", "Metal Slug");
  console.writeFile("/tmp/addgame_list", countBytes(1) + stock);
  for (const char* game : {"Arcade/mslug.zip", "gba/b.gba", "gba/Zelda.gba", "gba/.hidden.gba",
                           "gba/Don't Panic & Co.gba", "gba/Pokemon Dir/disc.gba",
                           "gba/Say \"$(touch pwned)\".gba", "gba/Tetris 1618.gba",
                           "gba/Tetris 1557.gba", "msdos/Keen.zip", "msdos/Doom.zip",
                           "nes/smb.nes", "md/sonic.md", "scripts/hello.sh", "snes/mario.sfc",
                           "stray.gba"})
    writeGame(console, game);

  // Entries follow the scan's byte order: "Arcade" comes before "gba" because upper-case letters
  // sort first, and ".hidden.gba" before "Don't" since '.' sorts before 'D'. Per the expected log,
  // the nes and md folders and the stray top-level file are never visited; msdos is, but Keen.zip
  // has an empty core and is only logged. mario.sfc is listed once, with suffix SFC and core
  // snes9x2010.
  struct Entry {
    std::string folder, file;
    std::string id;    // "": not listed (no core)
    std::string name, core;
    std::string xmlFile;  // the file name as the stub holds it
  } entries[] = {
      {"Arcade", "mslug.zip", "713d", "mslug (Arcade)", "fbneo", "mslug.zip"},
      {"gba", ".hidden.gba", "09ac", ".hidden (GBA)", "mgba", ".hidden.gba"},
      {"gba", "Don't Panic & Co.gba", "a344", "Don't Panic & Co (GBA)", "mgba",
       "Don&apos;t Panic &amp; Co.gba"},
      {"gba", "Pokemon Dir", "99e5", "Pokemon (GBA)", "mgba", "Pokemon Dir"},
      {"gba", "Say \"$(touch pwned)\".gba", "6d9a", "Say \"$(touch pwned)\" (GBA)", "mgba",
       "Say &quot;$(touch pwned)&quot;.gba"},
      {"gba", "Tetris 1557.gba", "03d8", "Tetris 1557 (GBA)", "mgba", "Tetris 1557.gba"},
      {"gba", "Tetris 1618.gba", "03d8", "Tetris 1618 (GBA)", "mgba", "Tetris 1618.gba"},
      {"gba", "Zelda.gba", "aceb", "Zelda (GBA)", "vba_next", "Zelda.gba"},
      {"gba", "b.gba", "5c5d", "b (GBA)", "mgba", "b.gba"},
      {"msdos", "Doom.zip", "b474", "Doom (DOS)", "dosbox_pure", "Doom.zip"},
      {"msdos", "Keen.zip", "", "", "", ""},
      {"scripts", "hello.sh", "b121", "hello (Script)", "shell", "hello.sh"},
      {"snes", "mario.sfc", "910b", "mario (SFC)", "snes9x2010", "mario.sfc"},
  };

  // The stock list's reading prints these lines before any scan line, and the single stock record
  // stays first in the list.
  std::string log = "Total: 1\n512|/usr/games/mslug|Metal Slug\n154\n";
  std::string list = stock;
  std::map<std::string, std::string> expectedStubs;  // later ones replace earlier
  int listed = 1;
  for (const Entry& e : entries) {
    log += e.folder + " " + e.file + "\nTRYING TO IDENTIFY CUSTOM CORE FOR: " + e.file + "\n";
    if (e.id.empty())
      continue;
    // Each listed game's record points through ../../../tmp/ at its id, without the .zip ending.
    list += longRecord("../../../tmp/" + e.id, e.name);
    ++listed;
    // Both Tetris games get id 03d8; the map keeps the later one, Tetris 1618, which the scan also
    // writes last.
    expectedStubs[e.id + ".zip"] =
        stub(kRoot + "/cores/" + e.core, kRoot + "/../roms_tolvane/" + e.folder + "/" + e.xmlFile);
  }

  EXPECT_EQ(log, scan(console));
  EXPECT_EQ(countBytes(listed) + list, console.readFile("/tmp/addgame_list"));
  std::set<std::string> names;
  for (const auto& s : expectedStubs) {
    names.insert(s.first);
    EXPECT_EQ(s.second, console.readFile("/tmp/" + s.first)) << s.first;
  }
  EXPECT_EQ(names, stubs(console));
  // The name holding $(touch pwned) is only written as text, so no file of that name may appear in
  // the root or at /.
  EXPECT_FALSE(console.exists(kRoot + "/pwned"));
  EXPECT_FALSE(console.exists("/pwned"));

  // Every stub a record names holds the real file's path, and a reader gets
  // the name back unchanged.
  for (const Entry& e : entries) {
    if (e.id.empty())
      continue;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(tinyxml2::XML_SUCCESS, document.Parse(console.readFile("/tmp/" + e.id + ".zip").c_str()));
    std::string path = document.FirstChildElement("rom")->Attribute("path");
    EXPECT_TRUE(console.exists(path)) << path;
    // The shared 03d8 stub holds Tetris 1618's path, so Tetris 1557's entry would not match; that
    // the path exists is still checked.
    if (e.id != "03d8") {
      EXPECT_EQ(kRoot + "/../roms_tolvane/" + e.folder + "/" + e.file, path);
    }
  }
}

TEST(GameScannerTest, NoStubWithoutAListOrWhereTheStubCannotBeMade) {
  EmulatedConsole console;
  console.installFba();
  console.writeFile(kRoot + "/tolvane.xml", kLibrary);
  writeGame(console, "gba/b.gba");
  writeGame(console, "gba/Zelda.gba");
  // Zelda.gba is logged before b.gba because 'Z' sorts before 'b'.
  const std::string log =
      "gba Zelda.gba\nTRYING TO IDENTIFY CUSTOM CORE FOR: Zelda.gba\n"
      "gba b.gba\nTRYING TO IDENTIFY CUSTOM CORE FOR: b.gba\n";

  EXPECT_EQ(log, scan(console));
  // Without /tmp/addgame_list nothing is listed or stubbed, though every game is still logged.
  EXPECT_FALSE(console.exists("/tmp/addgame_list"));
  EXPECT_TRUE(stubs(console).empty());

  // A directory where Zelda's stub belongs: its record stays, the scan goes on.
  console.writeFile("/tmp/addgame_list", countBytes(0));
  // A directory at aceb.zip keeps Zelda's stub from being written. Its record is still added, and
  // b.gba after it is handled as usual.
  console.makeDirectory("/tmp/aceb.zip");
  EXPECT_EQ("Total: 0\n4\n" + log, scan(console));
  // The count field goes from 0 to 2 as both records are appended.
  EXPECT_EQ(countBytes(2) + longRecord("../../../tmp/aceb", "Zelda (GBA)") +
                longRecord("../../../tmp/5c5d", "b (GBA)"),
            console.readFile("/tmp/addgame_list"));
  EXPECT_EQ(stub(kRoot + "/cores/mgba", kRoot + "/../roms_tolvane/gba/b.gba"),
            console.readFile("/tmp/5c5d.zip"));
  EXPECT_EQ((std::set<std::string>{"aceb.zip", "5c5d.zip"}), stubs(console));
}
