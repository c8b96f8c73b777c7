#ifndef NODVXD_QUEUE_NODE_H
#define NODVXD_QUEUE_NODE_H

#include <cstddef>
#include <cstdint>

#include "queue_header.h"

// A node header in device memory. The device sets `data` and `capacity`;
// whoever fills the node sets `used`.
#pragma pack(push, 1)
struct QueueNode {
  uint32_t deviceOwn1;
  uint32_t next;      // next node; the queue header's address after the last
  uint32_t deviceOwn2;
  uint32_t data;      // address of the data area
  uint32_t deviceOwn3;
  uint16_t capacity;  // data size of the node's pool
  uint16_t used;      // bytes of data in use
  uint32_t deviceOwn4;
};
#pragma pack(pop)

static_assert(sizeof(QueueNode) == QUEUE_HEADER_SIZE, "same size as a header");
static_assert(offsetof(QueueNode, next) == offsetof(QueueHeader, first),
              "a header links like a node");
static_assert(offsetof(QueueNode, data) == 12, "layout");
static_assert(offsetof(QueueNode, capacity) == 20, "layout");

#endif
