#ifndef NODVXD_SIMULATED_QUEUE_MEMORY_H
#define NODVXD_SIMULATED_QUEUE_MEMORY_H

#include <cstdint>

#include "node_pool_table.h"
#include "queue_header.h"
#include "queue_node.h"

// The queue memory of the simulated node device: the 64 queue headers, then
// the pools' nodes, each a node header followed by its data. The addresses
// stored in it are those of the transport's process, where the memory starts
// at `base`; here it is mapped at `view`. Every address read from the memory
// is checked before use, since the DOS-game side may write anywhere in it.
// Nothing here locks: callers hold the device's mutex.
class SimulatedQueueMemory {
 public:
  SimulatedQueueMemory(uint8_t* view, uint32_t base, uint32_t size)
      : view(view), base(base), size(size) {}

  // Makes all 64 queues empty.
  void clearQueues();
  // Empties all queues and lays out every row's nodes into the row's queue,
  // in address order. False, with nothing changed, when the nodes do not fit or a data size does not
  // fit a node's 16-bit capacity.
  bool layOutPools(const NodePoolTable& table, uint32_t* nodeTotal);

  // Takes the first node of `from` and appends it to `to`; its address, or 0
  // when `from` is empty, a queue number is out of range or a ring is broken.
  uint32_t moveTo(uint32_t from, uint32_t to);
  // The first node of the queue without taking it; 0 when empty.
  uint32_t firstNode(uint32_t queue) const;
  // 0 when every ring closes, every count matches its ring and each of the
  // nodeTotal nodes is in exactly one ring; otherwise 1 + the number of the
  // first queue found wrong, or QUEUE_COUNT + 1 when nodes are missing.
  uint32_t check(uint32_t nodeTotal) const;

  uint32_t headerAddress(uint32_t queue) const {
    return base + queue * QUEUE_HEADER_SIZE;
  }
  QueueHeader* header(uint32_t queue) const;  // null when out of range
  // The node header at the address; null when it does not lie in the node
  // area.
  QueueNode* node(uint32_t address) const;
  // This process's pointer to `bytes` bytes at the address; null unless they
  // lie inside the memory.
  uint8_t* local(uint32_t address, uint32_t bytes) const;
  // The address of this process's pointer into the memory; 0 outside it.
  uint32_t addressOf(const uint8_t* pointer) const;

 private:
  uint32_t* link(uint32_t address) const;  // `first` of a header, `next` of a node
  uint32_t lastOf(uint32_t queue) const;   // the last node, the header when empty; 0 when broken
  void append(uint32_t queue, uint32_t last, uint32_t address);
  uint32_t nodeLimit() const;

  uint8_t* view;
  uint32_t base;
  uint32_t size;
};

#endif
