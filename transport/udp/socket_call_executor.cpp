#include "socket_call_executor.h"

#include <winsock.h>

namespace {

constexpr WORD WINSOCK_VERSION_1_1 = 0x0101;

}  // namespace

SocketCallExecutor::SocketCallExecutor(UdpTransport* transport)
    : transport(transport) {
  WSADATA winsock;
  WSAStartup(WINSOCK_VERSION_1_1, &winsock);
}

void SocketCallExecutor::Deliver(int32_t, uint32_t, uint32_t, uint32_t) {}

void SocketCallExecutor::Execute(uint32_t, uint32_t) {
  // Not built yet: the socket calls.
}
