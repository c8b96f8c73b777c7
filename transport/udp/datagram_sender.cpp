/*
 * Sends one datagram straight from its node: the header is copied from the node's start and
 * checked against the node's capacity. The payload after it then goes to sendto with the header's
 * socket, flags and address. Execute always leaves an empty address out.
 */
#include "datagram_sender.h"

#include <winsock.h>

#include <cstring>

#include "datagram_header.h"

void DatagramSender::Deliver(int32_t, uint32_t, uint32_t, uint32_t) {}

void DatagramSender::Execute(uint32_t data, uint32_t length) {
  Send(data, length, EmptyAddress::LEFT_OUT);
}

bool DatagramSender::Send(uint32_t data, uint32_t capacity,
                          EmptyAddress empty) {
  // A node smaller than the header cannot be read as one, so nothing is sent.
  if (capacity < sizeof(DatagramHeader)) {
    return false;
  }
  const uint8_t* node = reinterpret_cast<const uint8_t*>(uintptr_t(data));
  DatagramHeader header;
  memcpy(&header, node, sizeof(header));
  if (!DatagramFitsNode(header, capacity)) {
    return false;
  }
  // A null destination lets only a connected socket send; PASSED hands Winsock the address field
  // with length 0.
  const sockaddr* to =
      header.addressLength == 0 && empty == EmptyAddress::LEFT_OUT
          ? nullptr
          : reinterpret_cast<const sockaddr*>(node + offsetof(DatagramHeader, address));
  return sendto(SOCKET(header.socketHandle),
                reinterpret_cast<const char*>(node + DATAGRAM_PAYLOAD_OFFSET),
                int(header.payloadLength), int(header.sendFlags), to,
                int(header.addressLength)) != SOCKET_ERROR;
}
