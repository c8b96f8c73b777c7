#ifndef DRELKUDP_SOCKET_TABLE_H
#define DRELKUDP_SOCKET_TABLE_H

#include <cstdint>

#include "queue_numbers.h"

// The socket table: SOCKET_SLOT_COUNT 32-bit entries in a device node, one
// socket per slot, FREE_SLOT for none. The window thread writes it, the
// receive thread and the DOS game read it, none under a lock: each entry is
// read and written whole, once.
constexpr uint32_t FREE_SLOT = 0xFFFFFFFF;
constexpr uint32_t SOCKET_TABLE_BYTES = SOCKET_SLOT_COUNT * sizeof(uint32_t);

inline uint32_t SocketInSlot(uint32_t table, uint32_t slot) {
  return reinterpret_cast<const volatile uint32_t*>(uintptr_t(table))[slot];
}

inline void SetSocketInSlot(uint32_t table, uint32_t slot, uint32_t socket) {
  reinterpret_cast<volatile uint32_t*>(uintptr_t(table))[slot] = socket;
}

#endif
