#include "datagram_sender.h"

void DatagramSender::Deliver(int32_t, uint32_t, uint32_t, uint32_t) {}

void DatagramSender::Execute(uint32_t, uint32_t) {
  // Not built yet: the send of the node's datagram.
}
