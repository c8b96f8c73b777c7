/*
 * Plays the DOS game's part on a device made by another process: it attaches by id, then fills the
 * request node, waits for its reply and sends and receives datagrams by moving nodes between pool
 * queues and work queues. Each step that reads and moves nodes holds the device's Lock for that
 * step only. Placing work for the transport posts a window message naming the queue, after the
 * lock is released. Every call first checks deviceOpen(), so an uninitialised device or an ended
 * transport process stops all work.
 */
#include "simulated_dos_game.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "queue_numbers.h"
#include "simulated_node_device.h"

namespace {

// The queues the transport takes work from: the request queue and the SOCKET_SLOT_COUNT send
// queues from SEND_QUEUE_FIRST.
bool isWorkQueue(uint32_t queue) {
  return queue == REQUEST_QUEUE ||
         (queue >= SEND_QUEUE_FIRST &&
          queue < SEND_QUEUE_FIRST + SOCKET_SLOT_COUNT);
}

}  // namespace

bool SimulatedDosGame::attach() {
  char id[64] = {};
  // The result is 0 when the variable is unset and the needed size when the buffer is too small,
  // so any length of 64 or more is rejected rather than truncated.
  DWORD length = GetEnvironmentVariableA(SimulatedNodeDevice::ID_VARIABLE, id,
                                         sizeof(id));
  return length > 0 && length < sizeof(id) && attach(id);
}

bool SimulatedDosGame::attach(const std::string& id) {
  // Closing first drops any earlier device before opening the new one.
  section.close();
  return section.open(id);
}

bool SimulatedDosGame::deviceOpen() const {
  return section.mapped() && section.state().open == 1 && !section.ownerEnded();
}

bool SimulatedDosGame::first(uint32_t queue, QueueNode** node,
                             uint8_t** data) {
  // Callers hold the lock. The node's address becomes a local pointer, then its whole capacity is
  // translated, so both must lie in the queue memory.
  SimulatedQueueMemory memory = section.memory();
  *node = memory.node(memory.firstNode(queue));
  *data = *node ? memory.local((*node)->data, (*node)->capacity) : nullptr;
  return *data != nullptr;
}

uint8_t* SimulatedDosGame::takeRequestNode(uint16_t* capacity) {
  if (!deviceOpen()) {
    return nullptr;
  }
  SimulatedDeviceSection::Lock lock(section);
  QueueNode* node;
  uint8_t* data;
  if (!first(REQUEST_BUFFER_QUEUE, &node, &data)) {
    return nullptr;
  }
  *capacity = node->capacity;
  return data;
}

bool SimulatedDosGame::queueRequest(uint16_t length) {
  if (!deviceOpen()) {
    return false;
  }
  {
    SimulatedDeviceSection::Lock lock(section);
    QueueNode* node;
    uint8_t* data;
    if (!first(REQUEST_BUFFER_QUEUE, &node, &data) || length > node->capacity) {
      return false;
    }
    node->used = length;
    // The used length is set before the move, so the transport never sees the node in queue 46
    // without it.
    section.moveNodeHeld(REQUEST_BUFFER_QUEUE, REQUEST_QUEUE);
  }
  notify(REQUEST_QUEUE);
  return true;
}

uint8_t* SimulatedDosGame::waitForReply(uint32_t milliseconds,
                                        uint16_t* length) {
  DWORD start = GetTickCount();
  while (deviceOpen()) {
    {
      SimulatedDeviceSection::Lock lock(section);
      QueueNode* node;
      uint8_t* data;
      if (first(REPLY_QUEUE, &node, &data)) {
        // The node goes back to the request buffer queue under the same lock; its used length is
        // read after the move, and the data pointer stays valid.
        section.moveNodeHeld(REPLY_QUEUE, REQUEST_BUFFER_QUEUE);
        *length = node->used;
        return data;
      }
    }
    // The remaining time shrinks with each look: with 20000 ms and 300 ms gone, the next sleep is
    // at most 19700 ms. The wait's result is ignored because the loop looks again and deviceOpen()
    // ends it after an uninit or the owner's end.
    DWORD waited = GetTickCount() - start;
    if (waited >= milliseconds) {
      break;
    }
    section.waitForWakeUp(milliseconds - waited);
  }
  return nullptr;
}

bool SimulatedDosGame::sendDatagram(uint32_t slot, const void* datagram,
                                    uint16_t length) {
  if (slot >= SOCKET_SLOT_COUNT || !deviceOpen()) {
    return false;
  }
  uint32_t queue = SEND_QUEUE_FIRST + slot;
  {
    SimulatedDeviceSection::Lock lock(section);
    // QUEUE_COUNT means no pool has a free node large enough.
    uint32_t pool = freePoolFor(length);
    QueueNode* node;
    uint8_t* data;
    if (pool >= QUEUE_COUNT || !first(pool, &node, &data) ||
        length > node->capacity) {
      return false;
    }
    memcpy(data, datagram, length);
    node->used = length;
    section.moveNodeHeld(pool, queue);
  }
  notify(queue);
  return true;
}

int SimulatedDosGame::receiveDatagram(uint32_t slot, void* buffer,
                                      uint32_t size) {
  if (slot >= SOCKET_SLOT_COUNT || !deviceOpen()) {
    return -1;
  }
  uint32_t queue = RECV_QUEUE_FIRST + slot;
  SimulatedDeviceSection::Lock lock(section);
  QueueNode* node;
  uint8_t* data;
  if (!first(queue, &node, &data)) {
    return -1;
  }
  // The node returns to the pool whose data size equals its capacity; with no such pool it stays
  // in the receive queue and -1 is returned.
  uint32_t pool = poolOf(node->capacity);
  if (pool >= QUEUE_COUNT) {
    return -1;
  }
  uint16_t used = node->used;
  // The copy stops at the buffer, but the full used length is returned, so a result above `size`
  // shows truncation: used 100 into a 64-byte buffer copies 64 and returns 100.
  memcpy(buffer, data, std::min<uint32_t>({used, node->capacity, size}));
  section.moveNodeHeld(queue, pool);
  return used;
}

bool SimulatedDosGame::queueEmpty(uint32_t queue) const {
  const QueueHeader* header = section.mapped() ? section.memory().header(queue)
                                               : nullptr;
  return !header || isQueueEmpty(*header);
}

uint32_t SimulatedDosGame::steadyNode(uint32_t queue) const {
  if (!section.mapped()) {
    return 0;
  }
  SimulatedQueueMemory memory = section.memory();
  const QueueHeader* header = memory.header(queue);
  uint32_t first = header ? header->first : 0;
  // The first address is returned only when it translates to a node, so a corrupt header gives 0.
  return header && !isQueueEmpty(*header) && memory.node(first) ? first : 0;
}

uint32_t SimulatedDosGame::moveTo(uint32_t from, uint32_t to) {
  if (!deviceOpen()) {
    return 0;
  }
  uint32_t moved = section.moveNode(from, to);
  // Only moves into a work queue notify, as placing work does.
  if (moved && isWorkQueue(to)) {
    notify(to);
  }
  return moved;
}

uint32_t SimulatedDosGame::getNode(uint32_t queue) {
  return deviceOpen() ? section.firstNode(queue) : 0;
}

uint8_t* SimulatedDosGame::local(uint32_t address, uint32_t bytes) const {
  return section.mapped() ? section.memory().local(address, bytes) : nullptr;
}

uint32_t SimulatedDosGame::address(const uint8_t* local) const {
  return section.mapped() ? section.memory().addressOf(local) : 0;
}

uint32_t SimulatedDosGame::wakeUps() const {
  return section.mapped() ? section.state().wakeUps : 0;
}

uint32_t SimulatedDosGame::freePoolFor(uint32_t bytes) {
  const NodePoolTable& pools = section.state().pools;
  uint32_t best = QUEUE_COUNT;
  for (uint32_t q = 0; q < QUEUE_COUNT; ++q) {
    const NodePoolEntry& row = pools.rows[q];
    // A pool qualifies when its row has nodes, its size fits and its queue is not empty now; rows
    // are indexed by their queue number.
    bool fits = row.nodeCount > 0 && row.dataSize >= bytes &&
                section.memory().firstNode(q) != 0;
    // The strict comparison keeps the lower queue on equal sizes; e.g. 5 bytes among pools of 64,
    // 128 and 256 bytes choose the 64-byte pool if it has a node.
    if (fits && (best == QUEUE_COUNT || row.dataSize < pools.rows[best].dataSize)) {
      best = q;
    }
  }
  return best;
}

uint32_t SimulatedDosGame::poolOf(uint16_t capacity) const {
  const NodePoolTable& pools = section.state().pools;
  for (uint32_t q = 0; q < QUEUE_COUNT; ++q) {
    // The first row whose data size equals the capacity wins.
    if (pools.rows[q].nodeCount > 0 && pools.rows[q].dataSize == capacity) {
      return q;
    }
  }
  return QUEUE_COUNT;
}

void SimulatedDosGame::notify(uint32_t queue) {
  const SimulatedDeviceSection::State& state = section.state();
  // No message goes out before the window is set or after uninit clears open and window.
  if (state.window != 0 && state.open == 1) {
    PostMessageA(reinterpret_cast<HWND>(uintptr_t(state.window)), state.message,
                 queue, 0);
  }
}
