/*
 * Copies a hostent into a buffer in the FlatHostent layout, each pointer written as the buffer's
 * 32-bit address. Counts are first cut until the entry fits: aliases dropped from the end down to
 * none, then addresses down to one. If it still does not fit, -1 is returned and nothing is
 * written. Otherwise the parts go in order and the head last.
 */
#include "flatten_hostent.h"

#include <cstring>

#include "flat_hostent.h"

namespace {

constexpr uint32_t POINTER_BYTES = 4;

// A null list counts as empty.
uint32_t CountOf(char* const* list) {
  uint32_t count = 0;
  while (list && list[count]) {
    ++count;
  }
  return count;
}

uint32_t AddressOf(const uint8_t* pointer) {
  return uint32_t(uintptr_t(pointer));
}

// Writes a 32-bit word at `at`, wherever it falls.
void PutWord(uint8_t* at, uint32_t value) { memcpy(at, &value, sizeof(value)); }

// Copies a text with its NUL to the cursor and advances it.
uint8_t* PutText(uint8_t* cursor, const char* text) {
  size_t size = strlen(text) + 1;
  memcpy(cursor, text, size);
  return cursor + size;
}

// Bytes of a flat entry with the name, the first `aliases` aliases and the
// first `addresses` addresses.
uint64_t FlatSize(const hostent& entry, uint32_t aliases, uint32_t addresses) {
  // Summed in 64 bits so long texts cannot wrap past room. For name "a", one alias "bb" and one
  // 4-byte address: 16+2+8+3+8+4 = 41.
  uint64_t size = sizeof(FlatHostent) + strlen(entry.h_name) + 1;
  size += uint64_t(POINTER_BYTES) * (aliases + 1);
  for (uint32_t j = 0; j < aliases; ++j) {
    size += strlen(entry.h_aliases[j]) + 1;
  }
  size += uint64_t(POINTER_BYTES) * (addresses + 1);
  size += uint64_t(uint16_t(entry.h_length)) * addresses;
  return size;
}

}  // namespace

int FlattenHostent(uint8_t* destination, uint32_t room, const hostent& entry) {
  uint32_t aliases = CountOf(entry.h_aliases);
  uint32_t addresses = CountOf(entry.h_addr_list);
  while (aliases > 0 && FlatSize(entry, aliases, addresses) > room) {
    --aliases;
  }
  while (addresses > 1 && FlatSize(entry, aliases, addresses) > room) {
    --addresses;
  }
  // Even the name and one address do not fit in room.
  if (FlatSize(entry, aliases, addresses) > room) {
    return -1;
  }
  FlatHostent head = {};
  uint8_t* cursor = destination + sizeof(FlatHostent);
  head.h_name = AddressOf(cursor);
  cursor = PutText(cursor, entry.h_name);

  head.h_aliases = AddressOf(cursor);
  uint8_t* aliasArray = cursor;
  // The array's room is skipped first so each alias pointer is filled as its text lands.
  cursor += POINTER_BYTES * (aliases + 1);
  for (uint32_t j = 0; j < aliases; ++j) {
    PutWord(aliasArray + POINTER_BYTES * j, AddressOf(cursor));
    cursor = PutText(cursor, entry.h_aliases[j]);
  }
  PutWord(aliasArray + POINTER_BYTES * aliases, 0);

  head.h_addrtype = uint16_t(entry.h_addrtype);
  head.h_length = uint16_t(entry.h_length);
  head.h_addr_list = AddressOf(cursor);
  uint8_t* addressArray = cursor;
  cursor += POINTER_BYTES * (addresses + 1);
  for (uint32_t j = 0; j < addresses; ++j) {
    PutWord(addressArray + POINTER_BYTES * j, AddressOf(cursor));
    memcpy(cursor, entry.h_addr_list[j], head.h_length);
    cursor += head.h_length;
  }
  PutWord(addressArray + POINTER_BYTES * addresses, 0);
  memcpy(destination, &head, sizeof(head));
  // The count kept, possibly fewer than the entry had.
  return int(addresses);
}
