/*
 * Converts one fixed-size list record between AddGameRecord and bytes: a little-endian marker of 1
 * or 2 bytes, then a 20-byte path and a 128-byte name, all zero-filled, so size() is 149 or 150.
 * encode and decode share the same offsets, and decode expects exactly size(longLayout) bytes.
 */
#include "add_game_record.h"

#include <algorithm>
#include <cstring>

namespace {

size_t markerSize(bool longLayout) {
  return longLayout ? 2 : 1;
}

// The field's text: up to its first zero byte or the field's end.
std::string fieldText(const std::string& bytes, size_t offset, size_t size) {
  const char* field = bytes.data() + offset;
  return std::string(field, strnlen(field, size));
}

// Copies as much of the text into the field as leaves its last byte zero.
void putText(std::string& bytes, size_t offset, size_t size,
             const std::string& text) {
  // With a 128-byte field, a 200-character name copies 127 bytes; the rest stays zero from
  // construction.
  size_t length = std::min(text.size(), size - 1);
  bytes.replace(offset, length, text, 0, length);
}

}  // namespace

size_t AddGameRecord::size(bool longLayout) {
  return markerSize(longLayout) + ADDGAME_PATH_SIZE + ADDGAME_NAME_SIZE;
}

std::string AddGameRecord::encode(bool longLayout) const {
  std::string bytes(size(longLayout), '\0');
  bytes[0] = static_cast<char>(marker & 0xff);
  if (longLayout)
    bytes[1] = static_cast<char>(marker >> 8 & 0xff);
  size_t pathOffset = markerSize(longLayout);
  putText(bytes, pathOffset, ADDGAME_PATH_SIZE, path);
  putText(bytes, pathOffset + ADDGAME_PATH_SIZE, ADDGAME_NAME_SIZE, name);
  return bytes;
}

AddGameRecord AddGameRecord::decode(const std::string& bytes, bool longLayout) {
  AddGameRecord record;
  const unsigned char* raw = reinterpret_cast<const unsigned char*>(bytes.data());
  // Bytes 0x00 0x02 give 512; the short layout reads one byte.
  record.marker = longLayout ? raw[0] | raw[1] << 8 : raw[0];
  size_t pathOffset = markerSize(longLayout);
  record.path = fieldText(bytes, pathOffset, ADDGAME_PATH_SIZE);
  record.name = fieldText(bytes, pathOffset + ADDGAME_PATH_SIZE, ADDGAME_NAME_SIZE);
  return record;
}
