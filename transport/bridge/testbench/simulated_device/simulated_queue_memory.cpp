/*
 * Keeps 64 circular singly linked queues inside one byte region that is addressed by 32-bit
 * addresses. A queue header's first field and a node's next field each hold an address, and a ring
 * closes when its last node points back to its own header. Every address becomes a local pointer
 * only through local(), which bounds the access to the region, so header() and node() return null
 * for anything outside it. layOutPools carves the node area into pools and chains them in with
 * lastOf and append, and moveTo unlinks a queue's front node and appends it to another queue.
 * check walks every ring to confirm the counts and that each node appears exactly once.
 */
#include "simulated_queue_memory.h"

#include <set>

namespace {

constexpr uint32_t HEADERS_BYTES = QUEUE_COUNT * QUEUE_HEADER_SIZE;

}  // namespace

uint8_t* SimulatedQueueMemory::local(uint32_t address, uint32_t bytes) const {
  // Overflow is avoided because address - base is only computed once address >= base, and bytes is
  // compared with the room left instead of being added to the address. For example, with size
  // 30000, base+29999 with 2 bytes has room for only 1, and base+30001 fails the second test even
  // with 0 bytes.
  if (address < base || address - base > size || bytes > size - (address - base)) {
    return nullptr;
  }
  return view + (address - base);
}

uint32_t SimulatedQueueMemory::addressOf(const uint8_t* pointer) const {
  if (pointer < view || pointer - view > ptrdiff_t(size)) {
    return 0;
  }
  return base + uint32_t(pointer - view);
}

QueueHeader* SimulatedQueueMemory::header(uint32_t queue) const {
  if (queue >= QUEUE_COUNT) {
    return nullptr;
  }
  return reinterpret_cast<QueueHeader*>(
      local(headerAddress(queue), QUEUE_HEADER_SIZE));
}

QueueNode* SimulatedQueueMemory::node(uint32_t address) const {
  // Addresses in the header area are refused, so a link that points into a header is never read as
  // a node.
  if (address < base + HEADERS_BYTES) {
    return nullptr;
  }
  return reinterpret_cast<QueueNode*>(local(address, QUEUE_HEADER_SIZE));
}

uint32_t* SimulatedQueueMemory::link(uint32_t address) const {
  return reinterpret_cast<uint32_t*>(local(address + 4, 4));
}

uint32_t SimulatedQueueMemory::nodeLimit() const {
  // Every node takes at least QUEUE_HEADER_SIZE bytes, so no ring can hold more nodes than this,
  // and lastOf uses it to stop on a loop.
  return size / QUEUE_HEADER_SIZE;
}

void SimulatedQueueMemory::clearQueues() {
  for (uint32_t q = 0; q < QUEUE_COUNT; ++q) {
    QueueHeader* h = header(q);
    *h = {};
    // check compares self with the header's own address, and an empty queue's first points back at
    // its own header, which is how every walk finds the end.
    h->self = headerAddress(q);
    h->first = h->self;
  }
}

uint32_t SimulatedQueueMemory::lastOf(uint32_t queue) const {
  uint32_t end = headerAddress(queue);
  uint32_t last = end;
  // The walk is bounded at nodeLimit()+1 steps, so a ring that loops without coming back to the
  // header returns 0 instead of spinning, and a link outside the node area also returns 0.
  for (uint32_t steps = 0; steps <= nodeLimit(); ++steps) {
    uint32_t next = *link(last);
    if (next == end) {
      return last;
    }
    if (!node(next)) {
      return 0;
    }
    last = next;
  }
  return 0;
}

void SimulatedQueueMemory::append(uint32_t queue, uint32_t last,
                                  uint32_t address) {
  *link(last) = address;
  // The caller passes the current tail, which is the header when the queue is empty; writing the
  // tail's link and then pointing the new node at the header keeps the ring closed.
  node(address)->next = headerAddress(queue);
  header(queue)->count++;
}

bool SimulatedQueueMemory::layOutPools(const NodePoolTable& table,
                                       uint32_t* nodeTotal) {
  // Both refusals happen before clearQueues, so a refused table leaves the existing rings
  // untouched.
  if (size < HEADERS_BYTES || deviceMemoryBytes(table) > size) {
    return false;
  }
  for (const NodePoolEntry& row : table.rows) {
    // Rows with no nodes are exempt, so an unused row's data size is never checked.
    if (row.nodeCount > 0 && row.dataSize > 0xFFFF) {
      return false;
    }
  }
  clearQueues();
  uint32_t address = base + HEADERS_BYTES;
  *nodeTotal = 0;
  for (uint32_t q = 0; q < QUEUE_COUNT; ++q) {
    const NodePoolEntry& row = table.rows[q];
    // After clearQueues every queue is empty, so this returns the header, and last then advances
    // with each appended node instead of walking the ring again.
    uint32_t last = lastOf(q);
    for (uint32_t i = 0; i < row.nodeCount; ++i) {
      QueueNode* n = node(address);
      *n = {};
      n->data = address + QUEUE_HEADER_SIZE;
      n->capacity = uint16_t(row.dataSize);
      append(q, last, address);
      last = address;
      // Nodes are packed back to back, each taking the header size plus its row's data size, with
      // its data starting right after the node header.
      address += QUEUE_HEADER_SIZE + row.dataSize;
      ++*nodeTotal;
    }
  }
  return true;
}

uint32_t SimulatedQueueMemory::moveTo(uint32_t from, uint32_t to) {
  if (from >= QUEUE_COUNT || to >= QUEUE_COUNT) {
    return 0;
  }
  QueueHeader* source = header(from);
  uint32_t address = source->first;
  QueueNode* moved = node(address);
  uint32_t last = lastOf(to);
  if (address == headerAddress(from) || !moved || last == 0) {
    return 0;
  }
  uint32_t after = moved->next;
  // The successor must be the source header or a valid node, otherwise the source's first would be
  // set to an unchecked address.
  if (after != headerAddress(from) && !node(after)) {
    return 0;
  }
  if (last == address) {  // the only node of its own queue: stays
    return address;
  }
  // When from equals to and the queue holds several nodes, the node leaves the front here and
  // append puts it behind last, which was found before the unlink and is still the tail.
  source->first = after;
  source->count--;
  append(to, last, address);
  return address;
}

uint32_t SimulatedQueueMemory::firstNode(uint32_t queue) const {
  const QueueHeader* h = header(queue);
  if (!h || h->first == headerAddress(queue) || !node(h->first)) {
    return 0;
  }
  return h->first;
}

uint32_t SimulatedQueueMemory::check(uint32_t nodeTotal) const {
  std::set<uint32_t> seen;
  for (uint32_t q = 0; q < QUEUE_COUNT; ++q) {
    uint32_t end = headerAddress(q);
    uint32_t length = 0;
    uint32_t next = header(q)->first;
    while (next != end) {
      // seen spans all queues, so a node reached twice, whether in one ring or two, is reported at
      // the queue where it is met again.
      if (!node(next) || !seen.insert(next).second) {
        return q + 1;
      }
      ++length;
      next = node(next)->next;
    }
    if (header(q)->self != end || header(q)->count != length) {
      return q + 1;
    }
  }
  // All rings can be sound yet hold fewer nodes than were laid out, and that case is reported past
  // the last queue number.
  return seen.size() == nodeTotal ? 0 : QUEUE_COUNT + 1;
}
