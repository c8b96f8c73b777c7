#ifndef NODVXD_QUEUE_RINGS_H
#define NODVXD_QUEUE_RINGS_H

#include <cstdint>
#include <string>
#include <vector>

// For tests: the 64 queues as a reader in the transport's process sees them,
// read straight from the queue headers and node headers.
struct QueueRings {
  std::vector<std::vector<uint32_t>> nodes;  // per queue, in ring order
  std::string fault;                         // empty when all is consistent

  // Reads the rings from the first header at queueBase. A ring that does not
  // close within maxNodes steps, a header whose self or count disagrees, or
  // a node met twice is reported in `fault`.
  static QueueRings read(uint32_t queueBase, uint32_t maxNodes);
  uint32_t total() const;
};

#endif
