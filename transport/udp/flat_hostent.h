#ifndef DRELKUDP_FLAT_HOSTENT_H
#define DRELKUDP_FLAT_HOSTENT_H

#include <cstddef>
#include <cstdint>

// A host entry laid out inside a request node (from record offset 8), so
// that the DOS game can read it without the platform's storage. The head
// has the usual host-entry members; every address in it, and in the arrays
// it points to, is an address inside the node as the transport's process
// sees it. After the head, without gaps: the name with its NUL, the alias
// array (one address per alias, then 0), the alias texts each with its NUL,
// the address array (one address per address, then 0), the address bytes.
#pragma pack(push, 1)
struct FlatHostent {
  uint32_t h_name;
  uint32_t h_aliases;
  uint16_t h_addrtype;
  uint16_t h_length;
  uint32_t h_addr_list;
};
#pragma pack(pop)

static_assert(sizeof(FlatHostent) == 16, "the head is 16 bytes");
static_assert(offsetof(FlatHostent, h_addr_list) == 12, "layout");

#endif
