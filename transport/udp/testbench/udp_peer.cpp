/*
 * Implements UdpPeer over Winsock 1.1. The constructor starts Winsock, makes a UDP socket bound to
 * loopback on a system-chosen port and records its name. sendTo and receive move whole datagrams,
 * and the destructor closes the socket and calls WSACleanup.
 */
#include "udp_peer.h"

namespace {

constexpr uint32_t LOOPBACK = 0x0100007F;  // 127.0.0.1, network order
constexpr uint32_t LARGEST_DATAGRAM = 65536;

}  // namespace

// Returns an empty SocketAddress when getsockname fails.
SocketAddress SocketName(SOCKET socket) {
  SocketAddress name;
  int length = sizeof(name.bytes);
  if (getsockname(socket, reinterpret_cast<sockaddr*>(name.bytes), &length) != 0) {
    return SocketAddress();
  }
  return name;
}

UdpPeer::UdpPeer() {
  WSADATA winsock;
  // The result is not checked. The destructor's WSACleanup pairs with this call.
  WSAStartup(0x0101, &winsock);
  handle = socket(AF_INET, SOCK_DGRAM, 0);
  SocketAddress any = SocketAddress::ipv4(LOOPBACK, 0);
  // If the bind fails, the socket is closed and ready() then reports false.
  if (handle != INVALID_SOCKET &&
      bind(handle, reinterpret_cast<const sockaddr*>(any.bytes), sizeof(any.bytes)) != 0) {
    closesocket(handle);
    handle = INVALID_SOCKET;
  }
  if (handle != INVALID_SOCKET) {
    own = SocketName(handle);
  }
}

UdpPeer::~UdpPeer() {
  if (handle != INVALID_SOCKET) {
    closesocket(handle);
  }
  WSACleanup();
}

bool UdpPeer::sendTo(const SocketAddress& to, const std::vector<uint8_t>& payload) {
  // Succeeds only when the whole payload went out as one datagram.
  return sendto(handle, reinterpret_cast<const char*>(payload.data()),
                int(payload.size()), 0,
                reinterpret_cast<const sockaddr*>(to.bytes),
                sizeof(to.bytes)) == int(payload.size());
}

bool UdpPeer::receive(DWORD milliseconds, std::vector<uint8_t>* payload,
                      SocketAddress* from) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(handle, &readable);
  // Splits the wait into seconds and microseconds: 1500 ms gives {1, 500000}.
  timeval timeout = {long(milliseconds / 1000), long(milliseconds % 1000 * 1000)};
  // Winsock ignores select's first argument. The result is 1 only when this one socket is
  // readable; a timeout gives 0 and an error gives SOCKET_ERROR.
  if (select(0, &readable, nullptr, nullptr, &timeout) != 1) {
    return false;
  }
  // A 65536-byte buffer holds any UDP datagram, so none is cut short.
  payload->resize(LARGEST_DATAGRAM);
  *from = SocketAddress();
  int length = sizeof(from->bytes);
  int received = recvfrom(handle, reinterpret_cast<char*>(payload->data()),
                          int(payload->size()), 0,
                          reinterpret_cast<sockaddr*>(from->bytes), &length);
  if (received < 0) {
    return false;
  }
  // Shrinks the buffer to the bytes actually received.
  payload->resize(size_t(received));
  return true;
}
