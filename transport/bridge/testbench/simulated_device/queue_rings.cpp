/*
 * Walks the 64 queue rings in place, from each header through the nodes' next links, collecting
 * node addresses per queue. It stops at the first inconsistency, leaving later queues empty.
 */
#include "queue_rings.h"

#include <set>

#include "queue_header.h"
#include "queue_node.h"
#include "queue_numbers.h"

QueueRings QueueRings::read(uint32_t queueBase, uint32_t maxNodes) {
  QueueRings rings;
  rings.nodes.resize(QUEUE_COUNT);
  std::set<uint32_t> seen;
  for (uint32_t q = 0; q < QUEUE_COUNT && rings.fault.empty(); ++q) {
    // Headers lie 28 bytes apart, so queue 2's header is at queueBase + 56.
    uint32_t address = queueBase + q * QUEUE_HEADER_SIZE;
    auto header = reinterpret_cast<const QueueHeader*>(uintptr_t(address));
    if (header->self != address) {
      rings.fault = "queue " + std::to_string(q) + ": wrong self";
      break;
    }
    uint32_t next = header->first;
    while (next != address) {
      // seen is shared by all queues, so a node found in two rings is reported as met twice. Its
      // size also bounds the total across all rings to maxNodes, which ends a ring that never
      // closes, under the same message.
      if (!seen.insert(next).second || seen.size() > maxNodes) {
        rings.fault = "queue " + std::to_string(q) + ": node met twice";
        break;
      }
      rings.nodes[q].push_back(next);
      next = reinterpret_cast<const QueueNode*>(uintptr_t(next))->next;
    }
    // Compared only when the walk succeeded, so a ring cut short by a fault gets no count message.
    if (rings.fault.empty() && header->count != rings.nodes[q].size()) {
      rings.fault = "queue " + std::to_string(q) + ": count " +
                    std::to_string(header->count) + " for " +
                    std::to_string(rings.nodes[q].size()) + " nodes";
    }
  }
  return rings;
}

// The number of nodes over all queues.
uint32_t QueueRings::total() const {
  uint32_t sum = 0;
  for (const std::vector<uint32_t>& ring : nodes) {
    sum += uint32_t(ring.size());
  }
  return sum;
}
