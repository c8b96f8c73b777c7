/*
 * Reads queue rings in device memory, where a queue's nodes link by `next` until an address is
 * some queue header.
 */
#include "queue_ring.h"

#include "queue_numbers.h"

namespace {

bool IsQueueHeader(uint32_t headers, uint32_t address) {
  // An address below `headers` wraps to a large offset and fails the bound.
  uint32_t offset = address - headers;
  return offset < QUEUE_COUNT * QUEUE_HEADER_SIZE &&
         offset % QUEUE_HEADER_SIZE == 0;
}

}  // namespace

bool IsQueueEmpty(uint32_t header) {
  return FirstNode(header) == ReadDeviceWord(header + offsetof(QueueHeader, self));
}

uint32_t WalkRing(uint32_t headers, uint32_t queue, uint32_t maxSteps) {
  uint32_t address = FirstNode(headers + queue * QUEUE_HEADER_SIZE);
  uint32_t steps = 0;
  while (!IsQueueHeader(headers, address) && steps < maxSteps) {
    address = ReadDeviceWord(address + offsetof(QueueNode, next));
    ++steps;
  }
  return steps;
}
