#ifndef NODVXD_QUEUE_HEADER_H
#define NODVXD_QUEUE_HEADER_H

#include <cstddef>
#include <cstdint>

constexpr uint32_t QUEUE_HEADER_SIZE = 28;

// One of the 64 consecutive queue headers in device memory. A queue is a
// ring: from `first`, each node's `next` leads on, and the last node's
// `next` is the header's own address. `first` and a node's `next` share an
// offset, so the header can stand in for the node before the first.
#pragma pack(push, 1)
struct QueueHeader {
  uint32_t self;   // the header's own address
  uint32_t first;  // first node; equal to `self` when the queue is empty
  uint8_t deviceOwn1[16];
  uint16_t count;  // nodes in the queue
  uint16_t deviceOwn2;
};
#pragma pack(pop)

static_assert(sizeof(QueueHeader) == QUEUE_HEADER_SIZE, "layout");
static_assert(offsetof(QueueHeader, count) == 24, "layout");

inline bool isQueueEmpty(const QueueHeader& header) {
  return header.first == header.self;
}

#endif
