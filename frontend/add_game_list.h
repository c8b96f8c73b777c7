#ifndef TOLVANE_ADD_GAME_LIST_H
#define TOLVANE_ADD_GAME_LIST_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "firmware.h"
#include "logger.h"

// Length of a game id: the first hexadecimal digits of the MD5 of
// folder + "/" + file. The id names the game's stub /tmp/<id>.zip.
const size_t GAME_ID_LENGTH = 4;

// The stock menu's game list /tmp/addgame_list: a little-endian 32-bit count
// and the records back to back. The list is read once at construction; games
// are then appended one record at a time, each followed by a new count.
class AddGameList {
 public:
  AddGameList();
  AddGameList(const AddGameList&) = delete;
  AddGameList& operator=(const AddGameList&) = delete;

  // Reads and logs the list and finds where appends go. Appends always go
  // after the last whole record, at offset 4 or later, and the count kept is
  // the number of whole records found, whatever the file's count claimed.
  void load();
  // Appends the game and writes back the count; returns its id, or "" when
  // the list cannot be opened (it is never created here).
  std::string add(const std::string& folder, const std::string& file,
                  const std::string& suffix);

 private:
  // Long records for a console with fba and no known firmware file.
  bool usesLongLayout() const;

  Firmware firmware;
  std::string path;
  int32_t count;
  FILE* readHandle;
  FILE* writeHandle;
  long endOffset;
  Logger logger;
};

#endif
