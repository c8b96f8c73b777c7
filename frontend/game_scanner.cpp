/*
 * Lists the user's games by walking each emulator's folder. For each entry it settles a core, adds
 * a record to the stock list and writes the game's stub.
 */
#include "game_scanner.h"

#include <dirent.h>

#include <cstdlib>

#include "last_path_component.h"
#include "library.h"

void GameScanner::scan(const std::string& root) {
  for (const std::string& folder : emulators.folders())
    scanFolder(root + "/" + folder);
}

void GameScanner::scanFolder(const std::string& directory) {
  // No locale is set, so alphasort orders the names byte by byte.
  struct dirent** entries = nullptr;
  // A folder that cannot be read, a missing one included, gives a negative count and is skipped
  // without any log line.
  int count = scandir(directory.c_str(), &entries, nullptr, alphasort);
  if (count < 0)
    return;
  std::string folder = lastPathComponent(directory);
  for (int i = 0; i < count; ++i) {
    std::string name = entries[i]->d_name;
    if (name != "." && name != "..")
      addGame(folder, name);
    // scandir allocates each entry and the array with malloc, so every entry is freed, skipped
    // ones too, and then the array.
    std::free(entries[i]);
  }
  std::free(entries);
}

void GameScanner::addGame(const std::string& folder, const std::string& file) {
  logger.log(folder + " " + file);
  std::string root = paths.rootDir();
  std::string gamePath = root + "/../roms_tolvane/" + folder + "/" + file;
  std::string coresDir = paths.coresDir();
  Emulator emulator = emulators.find(folder);

  Library library;
  logger.log("TRYING TO IDENTIFY CUSTOM CORE FOR: " + file);
  // The per-game core is looked up by file name alone, so games of the same name in two folders
  // share it.
  std::string gameCore = library.getRomAttribute(file, "core");
  if (!gameCore.empty())
    emulator.core = gameCore;
  if (emulator.core.empty())
    return;

  std::string id = addGameList.add(folder, file, emulator.suffix);
  if (!id.empty())
    romStubWriter.write(id, coresDir, emulator, gamePath);
}
