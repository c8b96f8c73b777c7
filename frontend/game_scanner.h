#ifndef TOLVANE_GAME_SCANNER_H
#define TOLVANE_GAME_SCANNER_H

#include <string>

#include "add_game_list.h"
#include "emulator_list.h"
#include "logger.h"
#include "paths.h"
#include "rom_stub_writer.h"

// Lists the user's own games in the stock menu: every entry of every
// emulator folder gets a record in the stock game list and a stub in /tmp.
// Constructing the scanner reads the stock list, then the emulator list.
class GameScanner {
 public:
  // Scans the folder of every emulator below `root`, folders and their
  // entries in ascending byte order.
  void scan(const std::string& root);
  // Every entry but "." and ".." is a game: files, sub-directories (not
  // entered), links and dot-files alike.
  void scanFolder(const std::string& directory);
  // Settles the game's core (a per-game core of tolvane.xml first), lists it
  // and writes its stub; a game without a core is left out.
  void addGame(const std::string& folder, const std::string& file);

 private:
  Paths paths;
  AddGameList addGameList;
  RomStubWriter romStubWriter;
  Logger logger;
  EmulatorList emulators;
};

#endif
