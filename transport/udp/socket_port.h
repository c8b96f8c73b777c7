#ifndef DRELKUDP_SOCKET_PORT_H
#define DRELKUDP_SOCKET_PORT_H

#include <windows.h>

#include <cstdint>

#include "transport_port.h"

class UdpTransport;

// A datagram for a slot whose receive queue holds this many nodes is dropped.
constexpr uint16_t RECV_QUEUE_MAX_NODES = 10;

// The port of the datagram path. It takes the first 44 queues: the receive
// queues of the 20 socket slots, their send queues (which it handles), a
// spare queue, the queue holding the socket table, and the queues of the
// datagram being sent and of the one being received. The socket table is
// the data of a device node, so that the DOS game reads it too: one socket
// per slot, -1 for a free slot.
class SocketPort : public TransportPort {
 public:
  // Takes the queues, the table's node (`table` stays 0 when no node is
  // free) and the send queues' handling.
  explicit SocketPort(UdpTransport* transport);

  // Files a received datagram into the slot's receive queue: its header,
  // the payload and four zero bytes, in one node; dropped when the queue is
  // full or no node fits.
  void Deliver(int32_t slot, uint32_t payload, uint32_t length,
               uint32_t header) override;
  // Sends the first datagram of a send queue and frees its node, sent or
  // not.
  void ServiceQueue(uint32_t queue) override;

  UdpTransport* transport;
  int32_t baseQueue;
  int32_t stagingQueue;  // the datagram being received
  int32_t transitQueue;  // the datagram being sent
  int32_t tableQueue;    // the socket table's node
  HANDLE receiveMutex;
  HANDLE sendMutex;
  uint32_t table;        // address of the socket table; 0: none
};

#endif
