#ifndef DRELKUDP_REQUEST_PORT_H
#define DRELKUDP_REQUEST_PORT_H

#include <windows.h>

#include <cstdint>

#include "socket_call_record.h"
#include "transport_port.h"

class UdpTransport;

// The port of the socket-call requests. Its three queues hold the idle
// request node, the executed requests for the DOS game to take, and the
// requests waiting, which it handles.
class RequestPort : public TransportPort {
 public:
  // Takes the queues and the request node, and handles the request queue.
  explicit RequestPort(UdpTransport* transport);

  // Moves an executed request to the reply queue and wakes the DOS game.
  void Deliver(int32_t index, uint32_t data, uint32_t length,
               uint32_t extra) override;
  // Executes the first request of the queue; its executor delivers it back
  // here, and the device is woken twice: after the move and once more.
  void ServiceQueue(uint32_t queue) override;

  // Queue k of the port's three: 0 the request node, 1 the replies, 2 the
  // requests waiting.
  int32_t QueueNumber(int32_t k) const { return baseQueue + k; }

  UdpTransport* transport;
  int32_t baseQueue;
  HANDLE replyMutex;
  HANDLE requestMutex;
};

#endif
