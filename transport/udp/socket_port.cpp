#include "socket_port.h"

#include "queue_numbers.h"
#include "udp_transport.h"

namespace {

constexpr int32_t SOCKET_PORT_QUEUES = 44;
constexpr int32_t FREE_SLOT = -1;

}  // namespace

SocketPort::SocketPort(UdpTransport* transport)
    : transport(transport),
      baseQueue(transport->AllocQueues(SOCKET_PORT_QUEUES)),
      stagingQueue(baseQueue + RECV_STAGING_QUEUE),
      transitQueue(baseQueue + SEND_TRANSIT_QUEUE),
      tableQueue(baseQueue + SOCKET_TABLE_QUEUE),
      receiveMutex(CreateMutexA(nullptr, FALSE, nullptr)),
      sendMutex(CreateMutexA(nullptr, FALSE, nullptr)),
      table(transport->AllocNode(tableQueue,
                                 SOCKET_SLOT_COUNT * sizeof(int32_t))) {
  if (table != 0) {
    int32_t* slots = reinterpret_cast<int32_t*>(uintptr_t(table));
    for (uint32_t slot = 0; slot < SOCKET_SLOT_COUNT; ++slot) {
      slots[slot] = FREE_SLOT;
    }
  }
  for (uint32_t slot = 0; slot < SOCKET_SLOT_COUNT; ++slot) {
    transport->SetQueueHandler(this, baseQueue + SEND_QUEUE_FIRST + slot);
  }
}

void SocketPort::Deliver(int32_t, uint32_t, uint32_t, uint32_t) {
  // Not built yet: filing a received datagram.
}

void SocketPort::ServiceQueue(uint32_t) {
  // Not built yet: sending the first datagram of the queue.
}
