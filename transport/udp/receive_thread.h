#ifndef DRELKUDP_RECEIVE_THREAD_H
#define DRELKUDP_RECEIVE_THREAD_H

#include <windows.h>

#include <cstdint>

class UdpTransport;

// How long one pass of the receive thread waits for datagrams.
constexpr DWORD RECV_POLL_TIMEOUT_MS = 100;

// What the receive thread gets: the event that stops it, the socket table
// (its address in device memory) and the transport.
struct ReceiveThreadParams {
  HANDLE stopEvent;
  uint32_t socketTable;
  UdpTransport* transport;
};

// The receive thread: runs pass after pass until `stopEvent` is signalled,
// then returns 0. The parameter is the address of a ReceiveThreadParams.
DWORD WINAPI ReceiveThreadProc(void* parameter);

#endif
