/*
 * Builds the transport's pool table, rows 58 to 63 from the size-class arrays and every other row
 * zero, and adds up the device memory a table needs.
 */
#include "node_pool_table.h"

#include "queue_header.h"

NodePoolTable transportPoolTable() {
  NodePoolTable table = {};
  for (uint32_t k = 0; k < POOL_CLASS_COUNT; ++k) {
    table.rows[POOL_QUEUE_FIRST + k] = {POOL_NODE_COUNTS[k], POOL_DATA_SIZES[k]};
  }
  return table;
}

uint64_t deviceMemoryBytes(const NodePoolTable& table) {
  uint64_t bytes = 0;
  for (const NodePoolEntry& row : table.rows) {
    // Even an empty row costs one 28-byte header; a row of 16 nodes of 256 bytes adds 28 + 16 ×
    // (256 + 28) = 4572.
    bytes += QUEUE_HEADER_SIZE +
             uint64_t(row.nodeCount) * (uint64_t(row.dataSize) + QUEUE_HEADER_SIZE);
  }
  return bytes;
}
