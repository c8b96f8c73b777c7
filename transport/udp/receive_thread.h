#ifndef DRELKUDP_RECEIVE_THREAD_H
#define DRELKUDP_RECEIVE_THREAD_H

#include <windows.h>

#include <cstdint>

class UdpTransport;

// How long one pass of the receive thread waits for datagrams.
constexpr DWORD RECV_POLL_TIMEOUT_MS = 100;
// The receive buffer: a larger datagram fails its receive and is lost.
constexpr uint32_t RECV_BUFFER_SIZE = 2048;

// What the receive thread gets: the event that stops it, the socket table
// (its address in device memory) and the transport.
struct ReceiveThreadParams {
  HANDLE stopEvent;
  uint32_t socketTable;
  UdpTransport* transport;
};

// The receive thread: pass after pass, until `stopEvent` is signalled, it
// waits up to the poll time-out for a datagram on any socket of the table,
// then receives one datagram from each socket that has one and hands it
// with its source to the transport, which files it into the slot's receive
// queue. It never spins and never blocks in a receive: with no socket in
// the table, or when the wait fails, a pass waits out the poll time-out on
// the stop event. Returns 0. The parameter is the address of a
// ReceiveThreadParams.
DWORD WINAPI ReceiveThreadProc(void* parameter);

#endif
