/*
 * Carries datagrams between the transport and the DOS game through device queues. The constructor
 * takes 44 queues and the socket table's node, marks every slot free and registers the port as
 * handler of each send queue. Deliver builds a received datagram in the staging queue, then moves
 * the finished node to the slot's receive queue. ServiceQueue moves a node from a send queue to
 * the transit queue, sends it and frees it. Receiving and sending are serialized by separate
 * mutexes.
 */
#include "socket_port.h"

#include <cstring>

#include "datagram_header.h"
#include "mutex_hold.h"
#include "queue_numbers.h"
#include "socket_table.h"
#include "udp_transport.h"

namespace {

constexpr int32_t SOCKET_PORT_QUEUES = 44;

}  // namespace

SocketPort::SocketPort(UdpTransport* transport)
    : transport(transport),
      baseQueue(transport->AllocQueues(SOCKET_PORT_QUEUES)),
      stagingQueue(baseQueue + RECV_STAGING_QUEUE),
      transitQueue(baseQueue + SEND_TRANSIT_QUEUE),
      tableQueue(baseQueue + SOCKET_TABLE_QUEUE),
      receiveMutex(CreateMutexA(nullptr, FALSE, nullptr)),
      sendMutex(CreateMutexA(nullptr, FALSE, nullptr)),
      table(transport->AllocNode(tableQueue, SOCKET_TABLE_BYTES)) {
  // With no table node, `table` stays 0 and nothing is written.
  for (uint32_t slot = 0; table != 0 && slot < SOCKET_SLOT_COUNT; ++slot) {
    SetSocketInSlot(table, slot, FREE_SLOT);
  }
  for (uint32_t slot = 0; slot < SOCKET_SLOT_COUNT; ++slot) {
    transport->SetQueueHandler(this, baseQueue + SEND_QUEUE_FIRST + slot);
  }
}

void SocketPort::Deliver(int32_t slot, uint32_t payload, uint32_t length,
                         uint32_t header) {
  uint32_t queue = baseQueue + RECV_QUEUE_FIRST + uint32_t(slot);
  // Checked before the lock: a receive queue already holding 10 nodes drops the datagram.
  if (transport->QueueCount(queue) >= RECV_QUEUE_MAX_NODES) {
    return;
  }
  transport->WalkQueueChains();
  MutexHold hold(receiveMutex);
  uint32_t used = DATAGRAM_PAYLOAD_OFFSET + length + DATAGRAM_TRAILER_BYTES;
  uint8_t* node =
      reinterpret_cast<uint8_t*>(uintptr_t(transport->AllocNode(stagingQueue, used)));
  if (!node) {
    return;
  }
  memcpy(node, reinterpret_cast<const void*>(uintptr_t(header)),
         sizeof(DatagramHeader));
  memcpy(node + DATAGRAM_PAYLOAD_OFFSET,
         reinterpret_cast<const void*>(uintptr_t(payload)), length);
  memset(node + DATAGRAM_PAYLOAD_OFFSET + length, 0, DATAGRAM_TRAILER_BYTES);
  // The node reaches the receive queue only once it is fully written.
  transport->MoveNode(stagingQueue, queue);
}

void SocketPort::ServiceQueue(uint32_t queue) {
  MutexHold hold(sendMutex);
  transport->WalkQueueChains();
  // A return of 0 means the send queue held no node.
  if (transport->MoveNode(queue, transitQueue) == 0) {
    return;
  }
  uint32_t used = 0;
  uint32_t data = transport->PeekNode(transitQueue, &used);
  // The sender gets the node's capacity as the datagram's length: the
  // header comes from the DOS game, and nothing may be read past the node.
  transport->SendDatagram(data, transport->NodeCapacity(transitQueue));
  // The node is freed whether or not the send succeeded.
  transport->FreeNode(transitQueue);
}
