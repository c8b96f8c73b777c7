#ifndef TOLVANE_GAME_INFO_H
#define TOLVANE_GAME_INFO_H

#include <string>

// One game start: what the stock menu started and how it is really played.
struct GameInfo {
  // Set when the front end, not the stock menu, decides how the game plays:
  // a stub with a core, a per-game core in tolvane.xml, or the fba command.
  bool isCustom = false;
  // The game path of the stock menu's launch record.
  std::string romFilePath;
  // Its last component; for one of the user's games, the stub's file name.
  std::string romFileName;
  // The file or directory really played.
  std::string contentPath;
  // The core library path, or "shell" for a script game.
  std::string corePath;
  // For one of the user's games, the name its per-game settings go by.
  std::string settingsKey;
};

#endif
