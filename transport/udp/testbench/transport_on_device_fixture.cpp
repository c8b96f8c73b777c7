/*
 * Implements the device-backed fixture. SetUp builds the transport and attaches the game's side.
 * Call drives one socket call through the game's request queue, the chosen road and the reply.
 * OpenSocket, CloseSocket and LastError are built on Call, and the remaining helpers read the
 * transport's socket table and queue counts.
 */
#include <winsock.h>

#include "transport_on_device_fixture.h"

#include <cstring>

#include "queue_numbers.h"
#include "socket_table.h"
#include "transport_port.h"

const HWND TransportOnDeviceTest::WINDOW = reinterpret_cast<HWND>(0x7E57);

void TransportOnDeviceTest::SetUp() {
  int error = -1;
  // The ASSERT stops the test on any nonzero error the constructor reports.
  transport = std::make_unique<UdpTransport>(WINDOW, MESSAGE, &error);
  ASSERT_EQ(0, error);
  ASSERT_TRUE(game.attach());
}

SocketCallRecord TransportOnDeviceTest::Call(
    int16_t opcode, const std::function<void(SocketCallRecord&)>& fill,
    Road road) {
  uint8_t* node = nullptr;
  uint32_t before = 0;
  {
    GameStep step;
    uint16_t capacity = 0;
    node = game.takeRequestNode(&capacity);
    if (!node) {
      return SocketCallRecord(nullptr, 0);
    }
    // Clears the node's whole capacity, so every field that `fill` does not write is zero.
    memset(node, 0, capacity);
    SocketCallRecord record(node, capacity);
    record.setOpcode(opcode);
    if (fill) {
      fill(record);
    }
    // The wake-up count is read before the request is queued, so `wakeUps` includes any wake-up
    // the queueing causes.
    before = game.wakeUps();
    if (!game.queueRequest(REQUEST_USED)) {
      return SocketCallRecord(nullptr, 0);
    }
  }
  if (road == Road::PASS) {
    Pass();
  } else {
    // ports[1] is the RequestPort that BuildWorkers installs. This road services the request queue
    // directly, without the rest of a pass.
    transport->ports[1]->ServiceQueue(REQUEST_QUEUE);
  }
  GameStep step;
  uint16_t length = 0;
  uint16_t capacity = 0;
  // The reply has to be the same node that carried the request. Taking it back leaves a request
  // node for the next Call.
  if (game.waitForReply(0, &length) != node || !game.takeRequestNode(&capacity)) {
    return SocketCallRecord(nullptr, 0);
  }
  // An unsigned difference, correct even if the counter wrapped.
  wakeUps = game.wakeUps() - before;
  return SocketCallRecord(node, capacity);
}

void TransportOnDeviceTest::Pass() {
  // HandleMessage only checks the window and the message, which match what SetUp gave the
  // transport. The wParam and lParam are ignored.
  transport->HandleMessage(WINDOW, MESSAGE, REQUEST_QUEUE, 0);
}

uint32_t TransportOnDeviceTest::OpenSocket(bool nonBlocking) {
  uint32_t socket = Call(SOCKCALL_SOCKET, [](SocketCallRecord& r) {
    r.setFirstArg(AF_INET);
    r.setSecondArg(SOCK_DGRAM);
    r.setThirdArg(IPPROTO_UDP);
  }).result();
  // FREE_SLOT serves as the failure value both for the socket call's result and for this helper's
  // return.
  if (socket == FREE_SLOT) {
    return FREE_SLOT;
  }
  // Short-circuits: the ioctl call is made only when `nonBlocking` is set.
  if (nonBlocking && Call(SOCKCALL_IOCTLSOCKET, [&](SocketCallRecord& r) {
                       r.setFirstArg(socket);
                       r.setSecondArg(uint32_t(FIONBIO));
                       r.setThirdArg(1);
                     }).result() != 0) {
    return FREE_SLOT;
  }
  // Port 0 lets the system choose the port. The 16 address bytes go into the third argument and
  // their length into the second.
  SocketAddress loopback = SocketAddress::ipv4(inet_addr("127.0.0.1"), 0);
  uint32_t bound = Call(SOCKCALL_BIND, [&](SocketCallRecord& r) {
    r.setFirstArg(socket);
    r.setSecondArg(sizeof(loopback.bytes));
    memcpy(r.at(SocketCallRecord::THIRD_ARG, 16), loopback.bytes, 16);
  }).result();
  return bound == 0 ? socket : FREE_SLOT;
}

uint32_t TransportOnDeviceTest::CloseSocket(uint32_t socket) {
  return Call(SOCKCALL_CLOSESOCKET, [&](SocketCallRecord& r) {
    r.setFirstArg(socket);
  }).result();
}

uint32_t TransportOnDeviceTest::LastError() {
  return Call(SOCKCALL_GETLASTERROR).result();
}

uint32_t TransportOnDeviceTest::SlotEntry(uint32_t slot) const {
  return SocketInSlot(transport->socketTable, slot);
}

uint16_t TransportOnDeviceTest::Count(uint32_t queue) const {
  return transport->QueueCount(queue);
}

// Polls once a millisecond. The unsigned elapsed time tolerates a tick-count wrap.
bool TransportOnDeviceTest::WaitForCount(uint32_t queue, uint16_t count) const {
  DWORD start = GetTickCount();
  while (Count(queue) != count) {
    if (GetTickCount() - start > WAIT_MS) {
      return false;
    }
    Sleep(1);
  }
  return true;
}
