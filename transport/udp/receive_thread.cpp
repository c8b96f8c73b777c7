#include <winsock.h>

#include "receive_thread.h"

#include <cstring>

#include "datagram_header.h"
#include "queue_numbers.h"
#include "socket_table.h"
#include "udp_transport.h"

namespace {

// Whether a datagram waits on the socket, asked without waiting.
bool Readable(SOCKET socket) {
  fd_set one;
  FD_ZERO(&one);
  FD_SET(socket, &one);
  timeval now = {0, 0};
  return select(0, &one, nullptr, nullptr, &now) == 1;
}

// Receives one datagram from the socket into `buffer` and hands it to the
// transport for the slot; a receive that fails is skipped. A datagram of 0
// bytes is filed like any other.
void ReceiveOne(const ReceiveThreadParams& params, uint32_t slot,
                SOCKET socket, uint8_t* buffer) {
  sockaddr_in source = {};
  int sourceLength = sizeof(source);
  int received = recvfrom(socket, reinterpret_cast<char*>(buffer),
                          RECV_BUFFER_SIZE, 0,
                          reinterpret_cast<sockaddr*>(&source), &sourceLength);
  if (received == SOCKET_ERROR) {
    return;
  }
  DatagramHeader header = {};
  header.socketHandle = uint32_t(socket);
  header.payloadLength = uint32_t(received);
  header.sendFlags = 0;
  header.addressLength = uint32_t(sourceLength);
  memcpy(header.address, &source, sizeof(header.address));
  params.transport->RouteDatagram(uint32_t(uintptr_t(buffer)), uint32_t(received),
                                  uint32_t(uintptr_t(&header)), int32_t(slot));
}

// Waits up to `milliseconds` for the stop event: true when it is signalled.
// (It resets itself as the wait ends, so the caller must stop at once.)
bool StopSignalled(const ReceiveThreadParams& params, DWORD milliseconds) {
  return WaitForSingleObject(params.stopEvent, milliseconds) == WAIT_OBJECT_0;
}

// One pass; false when the thread is to stop.
bool ReceivePass(const ReceiveThreadParams& params, uint8_t* buffer) {
  fd_set readSet;
  FD_ZERO(&readSet);
  for (uint32_t slot = 0; slot < SOCKET_SLOT_COUNT; ++slot) {
    uint32_t socket = SocketInSlot(params.socketTable, slot);
    if (socket != FREE_SLOT) {
      FD_SET(SOCKET(socket), &readSet);  // up to FD_SETSIZE (64)
    }
  }
  if (readSet.fd_count == 0) {
    return !StopSignalled(params, RECV_POLL_TIMEOUT_MS);
  }
  timeval timeout = {0, RECV_POLL_TIMEOUT_MS * 1000};
  int ready = select(0, &readSet, nullptr, nullptr, &timeout);
  if (ready == 0) {
    return true;
  }
  // After a failed wait (a socket of the set is no socket) the set says
  // nothing: each socket is asked alone, so that no receive blocks.
  bool failed = ready == SOCKET_ERROR;
  for (uint32_t slot = 0; slot < SOCKET_SLOT_COUNT; ++slot) {
    uint32_t socket = SocketInSlot(params.socketTable, slot);
    if (socket == FREE_SLOT) {
      continue;
    }
    bool waiting = failed ? Readable(SOCKET(socket))
                          : FD_ISSET(SOCKET(socket), &readSet) != 0;
    if (waiting) {
      ReceiveOne(params, slot, SOCKET(socket), buffer);
    }
  }
  return !(failed && StopSignalled(params, RECV_POLL_TIMEOUT_MS));
}

}  // namespace

DWORD WINAPI ReceiveThreadProc(void* parameter) {
  const ReceiveThreadParams& params =
      *static_cast<const ReceiveThreadParams*>(parameter);
  uint8_t buffer[RECV_BUFFER_SIZE];
  while (!StopSignalled(params, 0) && ReceivePass(params, buffer)) {
  }
  return 0;
}
