#ifndef DRELKUDP_DATAGRAM_SENDER_H
#define DRELKUDP_DATAGRAM_SENDER_H

#include <cstdint>

#include "transport_service.h"

class UdpTransport;

// The service of the datagram path: sends the datagram of a node.
class DatagramSender : public TransportService {
 public:
  // What a send passes to Winsock as the destination when the header's
  // address length is 0.
  enum class EmptyAddress { LEFT_OUT, PASSED };

  explicit DatagramSender(UdpTransport* transport) : transport(transport) {}

  // Has no caller.
  void Deliver(int32_t index, uint32_t data, uint32_t length,
               uint32_t extra) override;
  // Sends the datagram whose node data starts at `data`; `length` is the
  // node's capacity. A failed send drops the datagram.
  void Execute(uint32_t data, uint32_t length) override;

  // Sends the datagram of the node data at `data`, a node of `capacity`
  // bytes: the payload from the node, to the header's address. False when
  // it was not sent: Winsock refused it, or the header names bytes past the
  // node.
  static bool Send(uint32_t data, uint32_t capacity, EmptyAddress empty);

  UdpTransport* transport;
};

#endif
