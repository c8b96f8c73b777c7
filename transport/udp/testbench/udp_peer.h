#ifndef DRELKUDP_UDP_PEER_H
#define DRELKUDP_UDP_PEER_H

#include <winsock.h>

#include <cstdint>
#include <vector>

#include "socket_address.h"

// For tests: a UDP socket of the test's own on 127.0.0.1, on a port of its
// own, standing in for a host on the network.
class UdpPeer {
 public:
  UdpPeer();
  ~UdpPeer();
  UdpPeer(const UdpPeer&) = delete;
  UdpPeer& operator=(const UdpPeer&) = delete;

  // False when the socket could not be made or bound.
  bool ready() const { return handle != INVALID_SOCKET; }
  const SocketAddress& address() const { return own; }

  bool sendTo(const SocketAddress& to, const std::vector<uint8_t>& payload);
  // Waits up to `milliseconds` for a datagram and takes it; false when none
  // came.
  bool receive(DWORD milliseconds, std::vector<uint8_t>* payload,
               SocketAddress* from);

  SOCKET handle = INVALID_SOCKET;

 private:
  SocketAddress own;
};

// The address of a socket of this process, as getsockname gives it.
SocketAddress SocketName(SOCKET socket);

#endif
