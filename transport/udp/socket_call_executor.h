#ifndef DRELKUDP_SOCKET_CALL_EXECUTOR_H
#define DRELKUDP_SOCKET_CALL_EXECUTOR_H

#include <cstdint>

#include "transport_service.h"

class UdpTransport;

// The service of the socket-call requests: makes the Winsock call that a
// request record asks for and writes the results into the record.
class SocketCallExecutor : public TransportService {
 public:
  // Starts Winsock 1.1, for good.
  explicit SocketCallExecutor(UdpTransport* transport);

  // Does nothing; nothing calls it.
  void Deliver(int32_t index, uint32_t data, uint32_t length,
               uint32_t extra) override;
  // Performs the request whose record starts at `data`.
  void Execute(uint32_t data, uint32_t length) override;

  UdpTransport* transport;
};

#endif
