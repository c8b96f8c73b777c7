#ifndef NODVXD_NODE_POOL_TABLE_H
#define NODVXD_NODE_POOL_TABLE_H

#include <cstdint>

#include "queue_numbers.h"

// The free-node pools handed to the device with VXD_CTL_SET_POOLS: one row
// per queue, node count then node data size. The transport's table fills the
// pool queues 58 to 63 only.
#pragma pack(push, 1)
struct NodePoolEntry {
  uint32_t nodeCount;
  uint32_t dataSize;
};

struct NodePoolTable {
  NodePoolEntry rows[QUEUE_COUNT];
};
#pragma pack(pop)

static_assert(sizeof(NodePoolTable) == 512, "the table is 512 bytes");

// Size classes in ascending data size, each the pool of queue
// POOL_QUEUE_FIRST + class.
constexpr uint32_t POOL_NODE_COUNTS[POOL_CLASS_COUNT] = {20, 32, 16, 8, 4, 4};
constexpr uint32_t POOL_DATA_SIZES[POOL_CLASS_COUNT] = {64, 128, 256, 512,
                                                        1024, 2048};

// What the transport asks the device for: deviceMemoryBytes of its table.
constexpr uint32_t DEVICE_MEMORY_BYTES = 30000;

// All rows zero but the pool queues.
NodePoolTable transportPoolTable();

// Device memory that the table needs: for every row a queue header, and per
// node a node header and its data. 64 bits wide, so that no table overflows.
uint64_t deviceMemoryBytes(const NodePoolTable& table);

#endif
