#ifndef TOLVANE_ADD_GAME_RECORD_H
#define TOLVANE_ADD_GAME_RECORD_H

#include <cstddef>
#include <string>

// Record sizes of the stock menu's game list: the long layout starts with a
// 2-byte marker, the short one with a 1-byte marker.
const size_t ADDGAME_RECORD_SIZE_LONG = 150;
const size_t ADDGAME_RECORD_SIZE_SHORT = 149;
const size_t ADDGAME_PATH_SIZE = 20;
const size_t ADDGAME_NAME_SIZE = 128;

// One record of /tmp/addgame_list: marker, path and name, back to back and
// zero-filled. Each text field keeps at least one terminating zero byte.
struct AddGameRecord {
  int marker = 0;  // 512 (bytes 0x00 0x02) long, 2 short
  std::string path;
  std::string name;

  static size_t size(bool longLayout);
  // The record's bytes; a text too long for its field is cut.
  std::string encode(bool longLayout) const;
  // A record read back: each text ends at its first zero byte or at the end
  // of its field. `bytes` holds size(longLayout) bytes.
  static AddGameRecord decode(const std::string& bytes, bool longLayout);
};

#endif
