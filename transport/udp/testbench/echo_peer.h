#ifndef DRELKUDP_ECHO_PEER_H
#define DRELKUDP_ECHO_PEER_H

#include <windows.h>

#include <cstdint>
#include <vector>

#include "udp_peer.h"

// For tests: a UDP echo peer on 127.0.0.1 that knows what it is to
// receive. On a thread of its own it takes each datagram, holds it byte for
// byte against the expected payloads not yet seen, and echoes it to its
// source from its own address, whether it matched or not.
class EchoPeer {
 public:
  explicit EchoPeer(std::vector<std::vector<uint8_t>> expected);
  // Stops the thread.
  ~EchoPeer();
  EchoPeer(const EchoPeer&) = delete;
  EchoPeer& operator=(const EchoPeer&) = delete;

  bool ready() const { return socket.ready() && thread != nullptr; }
  const SocketAddress& address() const { return socket.address(); }

  // Ends the thread; the counts are final then.
  void stop();
  uint32_t intact() const { return matched; }
  uint32_t wrong() const { return unexpected; }
  // Whether every expected payload came.
  bool allSeen() const;

 private:
  static DWORD WINAPI run(void* self);
  void take(const std::vector<uint8_t>& payload);

  UdpPeer socket;
  std::vector<std::vector<uint8_t>> expected;
  std::vector<bool> seen;
  uint32_t matched = 0;
  uint32_t unexpected = 0;
  volatile LONG stopping = 0;
  HANDLE thread = nullptr;
};

#endif
