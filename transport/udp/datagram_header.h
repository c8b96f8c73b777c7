#ifndef DRELKUDP_DATAGRAM_HEADER_H
#define DRELKUDP_DATAGRAM_HEADER_H

#include <cstddef>
#include <cstdint>

// The head of every datagram node, shared with the DOS game: the socket, the
// payload's length, the send flags and a socket address (the destination of
// a send, the source of a received datagram). The payload follows at
// DATAGRAM_PAYLOAD_OFFSET. Little-endian, packed.
#pragma pack(push, 1)
struct DatagramHeader {
  uint32_t socketHandle;
  uint32_t payloadLength;
  uint32_t sendFlags;      // 0 in a received datagram
  uint32_t addressLength;  // 0 on a send: no address
  uint8_t address[16];
};
#pragma pack(pop)

static_assert(sizeof(DatagramHeader) == 32, "the header is 32 bytes");
static_assert(offsetof(DatagramHeader, address) == 16, "layout");

constexpr uint32_t DATAGRAM_PAYLOAD_OFFSET = 32;
// A received datagram's node is used for the header, the payload and this
// many bytes more, which are zero.
constexpr uint32_t DATAGRAM_TRAILER_BYTES = 4;

// Whether the address and the payload that a header names lie inside a node
// of `capacity` bytes.
inline bool DatagramFitsNode(const DatagramHeader& header, uint32_t capacity) {
  return capacity >= DATAGRAM_PAYLOAD_OFFSET &&
         header.addressLength <= capacity - offsetof(DatagramHeader, address) &&
         header.payloadLength <= capacity - DATAGRAM_PAYLOAD_OFFSET;
}

#endif
