#ifndef DRELKUDP_DATAGRAM_SENDER_H
#define DRELKUDP_DATAGRAM_SENDER_H

#include <cstdint>

#include "transport_service.h"

class UdpTransport;

// The service of the datagram path: sends the datagram of a node.
class DatagramSender : public TransportService {
 public:
  explicit DatagramSender(UdpTransport* transport) : transport(transport) {}

  // Has no caller.
  void Deliver(int32_t index, uint32_t data, uint32_t length,
               uint32_t extra) override;
  // Sends the datagram whose node data starts at `data`.
  void Execute(uint32_t data, uint32_t length) override;

  UdpTransport* transport;
};

#endif
