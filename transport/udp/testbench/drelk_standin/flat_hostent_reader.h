#ifndef NODVXD_FLAT_HOSTENT_READER_H
#define NODVXD_FLAT_HOSTENT_READER_H

#include <cstdint>
#include <string>
#include <vector>

// A host entry as the DOS game takes it out of a look-up's reply.
struct HostEntry {
  std::string name;
  std::vector<std::string> aliases;
  uint16_t addressType = 0;
  uint16_t addressLength = 0;
  std::vector<std::vector<uint8_t>> addresses;
};

// Reads the FlatHostent that a look-up leaves from record offset 8 of the
// request node. The node's data lies at `node` (`size` bytes) in this
// process and at `nodeAddress` in the transport's, whose addresses the entry
// holds. Everything the entry points to must lie inside the node: false for
// an address outside it, a text or an array whose end (NUL, 0) the node does
// not hold, or address bytes running past it.
bool readFlatHostent(const uint8_t* node, uint32_t size, uint32_t nodeAddress,
                     HostEntry* entry);

#endif
