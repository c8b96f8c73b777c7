/*
 * Tests AddGameList on files in an emulated console. Each case writes /tmp/addgame_list by hand,
 * constructs a list inside the console so that load() logs into the captured output, appends
 * games, and compares both that output and the file's bytes. Expected records are laid out by the
 * helpers here, apart from AddGameRecord. The layout is long only when fba is installed and
 * neither firmware file is known.
 */
#include "add_game_list.h"

#include <iostream>

#include <gtest/gtest.h>

#include "emulated_console.h"
#include "shell.h"

namespace {

const char kList[] = "/tmp/addgame_list";

// Little-endian, as readCount and writeCount use it: 5 gives 05 00 00 00, and -1 gives four 0xff
// bytes.
std::string countBytes(int32_t count) {
  uint32_t bits = static_cast<uint32_t>(count);
  return {static_cast<char>(bits), static_cast<char>(bits >> 8),
          static_cast<char>(bits >> 16), static_cast<char>(bits >> 24)};
}

// A record laid out by hand: long records are 150 bytes with a 2-byte
// marker, short ones 149 with a 1-byte marker; path (20 bytes) and name
// (128 bytes) follow, zero-filled.
std::string record(bool longLayout, int marker, const std::string& path,
                   const std::string& name) {
  std::string bytes(longLayout ? 150 : 149, '\0');
  bytes[0] = static_cast<char>(marker);
  if (longLayout)
    bytes[1] = static_cast<char>(marker >> 8);
  size_t at = longLayout ? 2 : 1;
  // Each replace swaps out as many bytes as it inserts, so the string stays 149 or 150 bytes long.
  // The path must be under 20 bytes and the name under 128, so that a zero stays at the end of
  // each field.
  bytes.replace(at, path.size(), path);
  bytes.replace(at + 20, name.size(), name);
  return bytes;
}

std::string gameRecord(bool longLayout, const std::string& id, const std::string& name) {
  return record(longLayout, longLayout ? 512 : 2, "../../../tmp/" + id, name);
}

struct Game { std::string folder, file, suffix; };

// Constructs a list in the console and appends the games; the output is the
// list's log followed by one line per returned id.
std::string appendGames(EmulatedConsole& console, const std::vector<Game>& games) {
  // The list is constructed inside the console, so its constructor's load() runs there. Its log
  // lines therefore come first in the captured output, ahead of the ids printed one per line.
  return console.inside([&] {
    AddGameList list;
    for (const Game& g : games)
      std::cout << list.add(g.folder, g.file, g.suffix) << "\n";
  }).output;
}

}  // namespace

// Ids below are the first four digits of md5sum of folder/file.
TEST(AddGameListTest, AppendsAfterTheStockRecordsInEitherLayout) {
  struct Case {
    const char* what;
    bool fba, unknownFirmwareFiles, longLayout;
  } cases[] = {
      {"fba, no fingerprinted files", true, false, true},
      {"fba, unknown fingerprinted files", true, true, true},
      {"no fba", false, false, false},
  };
  for (const Case& c : cases) {
    EmulatedConsole console;
    if (c.fba)
      console.installFba();
    if (c.unknownFirmwareFiles) {
      console.writeFile("/usr/retroarch/ver.png", "not the known picture");
      console.writeFile("/timestamp", "2019-01-01\n");
    }
    bool L = c.longLayout;
    std::string stock = record(L, L ? 512 : 2, "/usr/games/mslug", "Metal Slug") +
                        record(L, 1, "roms/kof98.zip", "King of Fighters '98");
    console.writeFile(kList, countBytes(2) + stock);

    std::string output = appendGames(console, {{"gba", "puzzle.gba", "GBA"},
                                               {"scripts", "game.sh", "Script"},
                                               {"gb", "RUN.SH", "X"}});
    std::string marker = L ? "512" : "2";
    // The offset line is 4 + 2 × 150 = 304 in the long layout or 4 + 2 × 149 = 302 in the short
    // one. RUN.SH ends in an upper-case .SH, which endsWith does not match, so its last four
    // characters go and RU stays.
    EXPECT_EQ("Total: 2\n" + marker + "|/usr/games/mslug|Metal Slug\n"
              "1|roms/kof98.zip|King of Fighters '98\n" +
              (L ? "304" : "302") + "\n27ab\n40a7\na440\n", output) << c.what;
    EXPECT_EQ(countBytes(5) + stock + gameRecord(L, "27ab", "puzzle (GBA)") +
              gameRecord(L, "40a7", "game (Script)") + gameRecord(L, "a440", "RU (X)"),
              console.readFile(kList)) << c.what;
  }
}

TEST(AddGameListTest, DisplayNameRulesAndCut) {
  // Names shorter than 4 characters stay whole, while "game" loses all 4. 121 n plus " (GBA)" is
  // 127 characters and fits; 122 n loses the closing parenthesis; 194 n is cut to 127 n, keeping
  // the name field's final zero.
  struct Case { Game game; std::string name; } cases[] = {
      {{"scripts", "game.sh", "Script"}, "game (Script)"},
      {{"gb", "RUN.SH", "X"}, "RU (X)"},
      {{"gba", "puzzle.gba", "GBA"}, "puzzle (GBA)"},
      {{"gba", "game", "GBA"}, " (GBA)"},
      {{"gba", "abc", "GBA"}, "abc (GBA)"},
      {{"gba", "ab", "GBA"}, "ab (GBA)"},
      {{"gba", "a", "GBA"}, "a (GBA)"},
      {{"gba", ".sh", "GBA"}, " (GBA)"},
      {{"gba", "Don't \"Panic\" & $(co).gba", "GBA"}, "Don't \"Panic\" & $(co) (GBA)"},
      {{"gba", std::string(121, 'n') + ".gba", "GBA"}, std::string(121, 'n') + " (GBA)"},
      {{"gba", std::string(122, 'n') + ".gba", "GBA"}, std::string(122, 'n') + " (GBA"},
      {{"gba", std::string(194, 'n') + ".gba", "GBA"}, std::string(127, 'n')},
  };
  EmulatedConsole console;
  console.writeFile(kList, countBytes(0));
  std::vector<Game> games;
  for (const Case& c : cases)
    games.push_back(c.game);
  std::string output = appendGames(console, games);

  ASSERT_EQ("Total: 0\n4\n", output.substr(0, 11));
  std::string expected = countBytes(static_cast<int32_t>(games.size()));
  size_t line = 11;
  for (const Case& c : cases) {
    std::string id = output.substr(line, 4);
    line += 5;
    expected += gameRecord(false, id, c.name);
  }
  EXPECT_EQ(expected, console.readFile(kList));
}

TEST(AddGameListTest, IdsAreTheFirstDigitsOfMd5sum) {
  const Game games[] = {
      {"gba", "puzzle.gba", ""}, {"gba", "Puzzle.gba", ""}, {"snes", "puzzle.gba", ""},
      {"msdos", "Don't Panic & Co", ""}, {"gba", ".hidden", ""}, {"x", "", ""},
      {"gba", "caf\xc3\xa9 \xff.gba", ""},
  };
  EmulatedConsole console;
  console.writeFile(kList, countBytes(0));
  for (const Game& g : games) {
    std::string md5sum =
        console.shell("printf %s " + Shell::quote(g.folder + "/" + g.file) + " | md5sum").output;
    std::string output = appendGames(console, {g});
    EXPECT_EQ(md5sum.substr(0, 4), output.substr(output.size() - 5, 4)) << g.file;
    std::string list = console.readFile(kList);
    // This is the last record's path field: the layout is short, so it starts 1 byte into the
    // final 149. The 13-character prefix plus the 4-character id leave 3 zero bytes of the 20.
    EXPECT_EQ("../../../tmp/" + md5sum.substr(0, 4) + std::string(3, '\0'),
              list.substr(list.size() - 149 + 1, 20)) << g.file;
  }
}

// A count that does not match the records held, or a file too short to hold
// a count: appends go after the last whole record, never over the count, and
// the count written back is the number of records really there.
TEST(AddGameListTest, CountIsKeptConsistentWithTheRecords) {
  std::string stock = record(false, 2, "roms/a.zip", "A") + record(false, 2, "roms/b.zip", "B");
  std::string logged = "2|roms/a.zip|A\n2|roms/b.zip|B\n";
  // A claimed 5 with 60 stray bytes after two records stops at 302, and the append overwrites
  // those bytes. A count of -1 runs no record reads. A file of 0 to 3 bytes reads its missing
  // count bytes as zero, giving 0, 1, 1 and 7; no record follows, so appends start at 4.
  struct Case {
    std::string content, log, recordsKept;
  } cases[] = {
      {countBytes(5) + stock + std::string(60, 'x'), "Total: 5\n" + logged + "302\n", stock},
      {countBytes(3) + stock, "Total: 3\n" + logged + "302\n", stock},
      {countBytes(-1), "Total: -1\n4\n", ""},
      {"", "Total: 0\n4\n", ""},
      {"\x01", "Total: 1\n4\n", ""},
      {std::string("\x01\x00", 2), "Total: 1\n4\n", ""},
      {std::string("\x07\x00\x00", 3), "Total: 7\n4\n", ""},
  };
  for (const Case& c : cases) {
    EmulatedConsole console;
    console.writeFile(kList, c.content);
    std::string output = appendGames(console, {{"gba", "puzzle.gba", "GBA"}});
    EXPECT_EQ(c.log + "27ab\n", output) << c.log;
    int32_t records = c.recordsKept.empty() ? 1 : 3;
    EXPECT_EQ(countBytes(records) + c.recordsKept + gameRecord(false, "27ab", "puzzle (GBA)"),
              console.readFile(kList)) << c.log;
  }
}

TEST(AddGameListTest, MissingListIsNeitherCreatedNorWritten) {
  EmulatedConsole console;
  // The empty brackets show that add() returned "" and that no log line came first, since load()
  // returns before logging.
  EXPECT_EQ("[]", console.inside([] {
    AddGameList list;
    std::cout << "[" << list.add("gba", "puzzle.gba", "GBA") << "]";
  }).output);
  EXPECT_FALSE(console.exists(kList));
}
