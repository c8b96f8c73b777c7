/*
 * Reads the host entry that a look-up reply leaves in a request node, where every pointer is an
 * address in the transport's process, not this one. The local NodeBytes view turns each such
 * address into a pointer into this process's copy of the node and refuses any range that is not
 * wholly inside it. readFlatHostent copies the head from the record's result offset, then follows
 * the name, the alias and address arrays, each alias text and each address's bytes through that
 * view; any reference that leaves the node fails the whole read.
 */
#include "flat_hostent_reader.h"

#include <cstring>

#include "flat_hostent.h"
#include "socket_call_record.h"

namespace {

// The node as seen through the transport's addresses.
class NodeBytes {
 public:
  NodeBytes(const uint8_t* node, uint32_t size, uint32_t address)
      : node(node), size(size), address(address) {}

  // `bytes` bytes at a transport address; null unless inside the node.
  const uint8_t* at(uint32_t where, uint32_t bytes) const {
    // The subtraction can wrap when `where` lies below the node, so that case is checked on its
    // own; `bytes > size - offset` avoids the overflow of `offset + bytes`. Example: node at
    // 0xC30000, 512 bytes, where 0xC301FE, 4 bytes gives offset 510 and 4 > 2, so null.
    uint32_t offset = where - address;
    if (where < address || offset > size || bytes > size - offset) {
      return nullptr;
    }
    return node + offset;
  }

  bool text(uint32_t where, std::string* out) const {
    const uint8_t* start = at(where, 1);
    if (!start) {
      return false;
    }
    // at() has made sure at least one byte is left, and the search stops at the node's end, so a
    // text whose NUL the node does not hold is refused.
    const void* end = memchr(start, 0, size - (where - address));
    if (!end) {
      return false;
    }
    out->assign(reinterpret_cast<const char*>(start),
                static_cast<const uint8_t*>(end) - start);
    return true;
  }

  // The addresses of a 0-terminated array.
  bool array(uint32_t where, std::vector<uint32_t>* out) const {
    out->clear();
    // Every word is bounds-checked before it is read, so an array with no 0 word fails once it
    // runs past the node instead of reading beyond it.
    for (;; where += 4) {
      const uint8_t* word = at(where, 4);
      if (!word) {
        return false;
      }
      uint32_t value;
      memcpy(&value, word, 4);
      if (value == 0) {
        return true;
      }
      out->push_back(value);
    }
  }

 private:
  const uint8_t* node;
  uint32_t size;
  uint32_t address;
};

}  // namespace

bool readFlatHostent(const uint8_t* node, uint32_t size, uint32_t nodeAddress,
                     HostEntry* entry) {
  *entry = HostEntry();
  if (size < SocketCallRecord::RESULT + sizeof(FlatHostent)) {
    return false;
  }
  FlatHostent head;
  memcpy(&head, node + SocketCallRecord::RESULT, sizeof(head));
  NodeBytes bytes(node, size, nodeAddress);
  std::vector<uint32_t> aliases;
  std::vector<uint32_t> addresses;
  // Both arrays are read before any alias text, so a bad array fails before anything is copied
  // from it.
  if (!bytes.text(head.h_name, &entry->name) ||
      !bytes.array(head.h_aliases, &aliases) ||
      !bytes.array(head.h_addr_list, &addresses)) {
    return false;
  }
  for (uint32_t alias : aliases) {
    entry->aliases.emplace_back();
    if (!bytes.text(alias, &entry->aliases.back())) {
      return false;
    }
  }
  entry->addressType = head.h_addrtype;
  entry->addressLength = head.h_length;
  // h_length gives the byte count for every address, so a length of 0 yields empty addresses.
  for (uint32_t address : addresses) {
    const uint8_t* start = bytes.at(address, head.h_length);
    if (!start) {
      return false;
    }
    entry->addresses.emplace_back(start, start + head.h_length);
  }
  return true;
}
