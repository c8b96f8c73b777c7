#ifndef DRELKUDP_QUEUE_RING_H
#define DRELKUDP_QUEUE_RING_H

#include <cstddef>
#include <cstdint>

#include "queue_header.h"
#include "queue_node.h"

// Reads of the queue rings in the node device's memory, which the device,
// the DOS game and the transport's other thread change at any moment: each
// word is read once, whole, and nothing here writes.

inline uint32_t ReadDeviceWord(uint32_t address) {
  return *reinterpret_cast<const volatile uint32_t*>(uintptr_t(address));
}

inline uint16_t ReadDeviceHalf(uint32_t address) {
  return *reinterpret_cast<const volatile uint16_t*>(uintptr_t(address));
}

// The first node of the queue whose header is at `header`; the header's own
// address when the queue is empty.
inline uint32_t FirstNode(uint32_t header) {
  return ReadDeviceWord(header + offsetof(QueueHeader, first));
}

// True when the queue whose header is at `header` has no node.
bool IsQueueEmpty(uint32_t header);

// Follows the ring of queue `queue` from its first node, reading only, until
// it reaches a queue header: its own, or another queue's when a node it
// stood on was moved meanwhile. Gives up after `maxSteps` nodes. Returns the
// number of nodes passed.
uint32_t WalkRing(uint32_t headers, uint32_t queue, uint32_t maxSteps);

#endif
