// The DOS game's socket layer against the simulated device, with the
// transport's part played by FakeTransport in this process and the game on
// the test's thread, attached to the device through its named objects as a
// game process would be.
#include "simulated_game_sockets.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "fake_transport.h"
#include "queue_numbers.h"

namespace {

// Reads a little-endian word at a byte offset of a recorded request; half() reads a 16-bit field
// the same way.
uint32_t word(const std::vector<uint8_t>& record, uint32_t offset) {
  uint32_t value;
  memcpy(&value, &record[offset], 4);
  return value;
}

uint16_t half(const std::vector<uint8_t>& record, uint32_t offset) {
  uint16_t value;
  memcpy(&value, &record[offset], 2);
  return value;
}

std::vector<uint8_t> pattern(uint32_t length, uint32_t seed) {
  std::vector<uint8_t> bytes(length);
  for (uint32_t i = 0; i < length; ++i) {
    // Since 7 is odd, i * 7 repeats every 256 bytes; adding i >> 8 shifts each later block, so
    // long payloads do not repeat.
    bytes[i] = uint8_t(seed * 31 + i * 7 + (i >> 8));
  }
  return bytes;
}

class SimulatedGameSocketsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The transport starts first: start() sets the device up and puts its id in this process's
    // environment before the game attaches.
    ASSERT_TRUE(transport.start());
    ASSERT_TRUE(game.attach());
  }

  uint32_t newSocket() {
    std::optional<uint32_t> s =
        sockets.socket(GAME_AF_INET, GAME_SOCK_DGRAM, GAME_IPPROTO_UDP);
    EXPECT_TRUE(s.has_value()) << sockets.failure();
    // On failure this gives GAME_INVALID_SOCKET, so later steps fail visibly instead of using a
    // stale socket.
    return s.value_or(GAME_INVALID_SOCKET);
  }

  FakeTransport transport;
  SimulatedDosGame game;
  // Declared after `game`, which it keeps a reference to, so it is built after the game and
  // destroyed before it.
  SimulatedGameSockets sockets{game};
};

TEST_F(SimulatedGameSocketsTest, SocketCallsTravelAsRecordsAndBringTheirResults) {
  uint32_t s = newSocket();
  EXPECT_EQ(FakeTransport::FIRST_SOCKET, s);
  EXPECT_EQ(0, sockets.slotOf(s));

  uint32_t argument = 1;
  EXPECT_EQ(0u, sockets.ioctlsocket(s, GAME_FIONBIO, &argument));
  EXPECT_EQ(1u, argument);

  // Binding to port 0 gets FIRST_PORT from the fake transport, which getsockname then reports.
  EXPECT_EQ(0u, sockets.bind(s, SocketAddress::ipv4(0, 0)));
  SocketAddress name;
  EXPECT_EQ(0u, sockets.getsockname(s, &name));
  EXPECT_EQ("0.0.0.0:40000", name.text());

  std::optional<SimulatedGameSockets::HostLookup> host =
      sockets.gethostbyname("localhost");
  ASSERT_TRUE(host.has_value());
  EXPECT_NE(0u, host->result);
  ASSERT_TRUE(host->readable);
  EXPECT_EQ("localhost", host->entry.name);
  EXPECT_EQ(2, host->entry.addressType);
  ASSERT_EQ(1u, host->entry.addresses.size());
  EXPECT_EQ((std::vector<uint8_t>{127, 0, 0, 1}), host->entry.addresses[0]);

  host = sockets.gethostbyname("nowhere.invalid");
  ASSERT_TRUE(host.has_value());
  EXPECT_EQ(0u, host->result);
  EXPECT_EQ(11001u, sockets.getLastError());

  EXPECT_EQ(0x0302010Au, sockets.inetAddr("10.1.2.3"));
  EXPECT_EQ(true, sockets.flush());
  EXPECT_EQ(0u, sockets.closesocket(s));
  EXPECT_EQ(-1, sockets.slotOf(s));
  // A closed slot holds 0xFFFFFFFF, and the request node is back in queue 44 exactly once.
  EXPECT_EQ(0xFFFFFFFFu, transport.socketInSlot(0));
  EXPECT_EQ(1u, transport.queueCount(REQUEST_BUFFER_QUEUE));

  // The records as the transport found them.
  std::vector<std::vector<uint8_t>> requests = transport.requests();
  // The 10 requests are socket, ioctlsocket, bind, getsockname, two look-ups, getLastError,
  // inet_addr, flush and closesocket, in that order.
  ASSERT_EQ(10u, requests.size());
  for (const std::vector<uint8_t>& record : requests) {
    EXPECT_EQ(0, half(record, 0));  // not done yet
  }
  const std::vector<uint8_t>& socketCall = requests[0];
  EXPECT_EQ(SOCKCALL_SOCKET, half(socketCall, 4));
  // The opcode is at offset 4 and the three arguments at 6, 10 and 14.
  EXPECT_EQ(2u, word(socketCall, 6));
  EXPECT_EQ(2u, word(socketCall, 10));
  EXPECT_EQ(17u, word(socketCall, 14));
  const std::vector<uint8_t>& ioctl = requests[1];
  EXPECT_EQ(SOCKCALL_IOCTLSOCKET, half(ioctl, 4));
  EXPECT_EQ(s, word(ioctl, 6));
  EXPECT_EQ(GAME_FIONBIO, word(ioctl, 10));
  EXPECT_EQ(1u, word(ioctl, 14));
  const std::vector<uint8_t>& bind = requests[2];
  EXPECT_EQ(SOCKCALL_BIND, half(bind, 4));
  EXPECT_EQ(16u, word(bind, 10));
  // The address starts at the third argument's offset, 14: family 2 little-endian, then port 0 and
  // address 0.
  EXPECT_EQ((std::vector<uint8_t>{2, 0, 0, 0, 0, 0, 0, 0}),
            std::vector<uint8_t>(bind.begin() + 14, bind.begin() + 22));
  EXPECT_EQ("localhost", std::string(reinterpret_cast<const char*>(&requests[4][6])));
  EXPECT_EQ(SOCKCALL_FLUSH, half(requests[8], 4));
  EXPECT_EQ(SOCKCALL_CLOSESOCKET, half(requests[9], 4));
  EXPECT_EQ(s, word(requests[9], 6));

  // Two wake-ups per request; the last may still be on its way.
  for (int i = 0; i < 100 && game.wakeUps() < 20; ++i) {
    Sleep(10);
  }
  EXPECT_EQ(20u, game.wakeUps());
}

TEST_F(SimulatedGameSocketsTest, DatagramsTravelWithTheirHeaderAndComeBackWhole) {
  uint32_t s = newSocket();
  SocketAddress peer = SocketAddress::ipv4(FakeTransport::LOOPBACK, 5000);
  // Sizes run from empty up to a 2012-byte payload; each comes back by the default echo, and the
  // sent node is 32 header bytes plus the payload.
  uint32_t sizes[] = {0, 1, 64, 1400, 2012};
  for (uint32_t size : sizes) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> payload = pattern(size, size);
    ASSERT_TRUE(sockets.sendTo(s, peer, payload.data(), size));
    SimulatedGameSockets::Datagram back;
    ASSERT_EQ(SimulatedGameSockets::Receive::DATAGRAM,
              sockets.receiveFrom(s, 5000, &back));
    EXPECT_EQ(payload, back.payload);
    EXPECT_EQ(peer, back.from);
    EXPECT_EQ(16u, back.addressLength);
    EXPECT_EQ(s, back.socket);

    FakeTransport::Sent sent = transport.sent().back();
    EXPECT_EQ(0u, sent.slot);
    EXPECT_EQ(32 + size, sent.used);
    EXPECT_EQ(s, sent.header.socketHandle);
    EXPECT_EQ(size, sent.header.payloadLength);
    EXPECT_EQ(0u, sent.header.sendFlags);
    EXPECT_EQ(16u, sent.header.addressLength);
    EXPECT_EQ(0, memcmp(peer.bytes, sent.header.address, 16));
  }
  // The largest datagram that a node holds on the way out; one more byte
  // does not go.
  std::vector<uint8_t> large(2017, 0x5A);
  // 2016 is LARGEST_NODE minus the 32-byte header.
  EXPECT_TRUE(sockets.sendTo(s, peer, large.data(), 2016));
  EXPECT_FALSE(sockets.sendTo(s, peer, large.data(), 2017));
}

TEST_F(SimulatedGameSocketsTest, ADamagedReceivedNodeIsRefused) {
  uint32_t s = newSocket();
  struct Case {
    const char* what;
    uint32_t socket;
    uint32_t payloadLength;
    uint32_t used;
    uint8_t trailer;
  } cases[] = {
      {"whole", s, 10, 46, 0},
      {"shorter than a header", s, 0, 20, 0},
      {"no trailer", s, 10, 42, 0},
      {"trailer not zero", s, 10, 46, 1},
      {"another socket's", s + 1, 10, 46, 0},
      {"length beyond the node", s, 0xFFFFFFF0, 46, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> node(64, 0);
    memcpy(&node[0], &c.socket, 4);
    memcpy(&node[4], &c.payloadLength, 4);
    node[42] = c.trailer;
    ASSERT_TRUE(transport.fileNode(0, node.data(), c.used));
    SimulatedGameSockets::Datagram datagram;
    EXPECT_EQ(c.socket == s && c.payloadLength == 10 && c.used == 46 &&
                      c.trailer == 0
                  ? SimulatedGameSockets::Receive::DATAGRAM
                  : SimulatedGameSockets::Receive::DAMAGED,
              sockets.receiveFrom(s, 1000, &datagram));
  }
  // Refused nodes are taken out of the queue as well, so none stay behind.
  EXPECT_EQ(0u, transport.queueCount(0));
}

TEST_F(SimulatedGameSocketsTest, ASocketWithoutASlotNeitherSendsNorReceives) {
  // Slots fill in order up to SOCKET_SLOT_COUNT; the next socket is still given out but finds no
  // free slot.
  for (uint32_t i = 0; i < SOCKET_SLOT_COUNT; ++i) {
    EXPECT_EQ(int(i), sockets.slotOf(newSocket()));
  }
  uint32_t twentyFirst = newSocket();
  EXPECT_EQ(-1, sockets.slotOf(twentyFirst));
  uint8_t byte = 7;
  EXPECT_FALSE(sockets.sendTo(twentyFirst, SocketAddress::ipv4(0, 1), &byte, 1));
  SimulatedGameSockets::Datagram datagram;
  EXPECT_EQ(SimulatedGameSockets::Receive::NO_SLOT,
            sockets.receiveFrom(twentyFirst, 1000, &datagram));
}

TEST_F(SimulatedGameSocketsTest, WaitsEndAfterTheirTime) {
  uint32_t s = newSocket();
  // With answering off, the request stays in queue 46, so the call times out at 300 ms; the bounds
  // allow for the coarse tick count.
  transport.setAnswering(false);
  sockets.setReplyWait(300);
  DWORD start = GetTickCount();
  EXPECT_FALSE(sockets.closesocket(s).has_value());
  DWORD waited = GetTickCount() - start;
  EXPECT_GE(waited, 290u);
  EXPECT_LT(waited, 3000u);
  EXPECT_EQ("no reply in 300 ms", sockets.failure());

  start = GetTickCount();
  SimulatedGameSockets::Datagram datagram;
  EXPECT_EQ(SimulatedGameSockets::Receive::NOTHING,
            sockets.receiveFrom(s, 300, &datagram));
  waited = GetTickCount() - start;
  EXPECT_GE(waited, 290u);
  EXPECT_LT(waited, 3000u);

  // The late reply is taken back, and the next call goes through.
  transport.setAnswering(true);
  // Once answering is back, the timed-out closesocket gets its reply; this waits until that late
  // reply reaches the reply queue.
  for (int i = 0; i < 100 && transport.queueCount(REPLY_QUEUE) == 0; ++i) {
    Sleep(10);
  }
  sockets.setReplyWait(5000);
  // The next call takes the late reply back first; socket numbers keep counting, so it gets
  // FIRST_SOCKET + 1.
  EXPECT_EQ(FakeTransport::FIRST_SOCKET + 1, newSocket());
}

// Stops the transport from another thread while the test's thread is blocked in a wait.
DWORD WINAPI stopLater(void* transport) {
  Sleep(300);
  static_cast<FakeTransport*>(transport)->stop();
  return 0;
}

TEST_F(SimulatedGameSocketsTest, TheDevicesUninitEndsEveryWait) {
  uint32_t s = newSocket();
  transport.setAnswering(false);
  sockets.setReplyWait(20000);
  HANDLE stopper = CreateThread(nullptr, 0, stopLater, &transport, 0, nullptr);
  DWORD start = GetTickCount();
  // The call is set to wait 20 s, but uninitialising the device after 300 ms wakes it with "the
  // device is closed".
  EXPECT_FALSE(sockets.closesocket(s).has_value());
  EXPECT_LT(GetTickCount() - start, 3000u);
  EXPECT_EQ("the device is closed", sockets.failure());

  SimulatedGameSockets::Datagram datagram;
  EXPECT_EQ(SimulatedGameSockets::Receive::DEVICE_CLOSED,
            sockets.receiveFrom(s, 20000, &datagram));
  // Once the device is closed, sending is refused as well.
  EXPECT_FALSE(sockets.sendTo(s, SocketAddress::ipv4(0, 1), nullptr, 0));
  WaitForSingleObject(stopper, 10000);
  CloseHandle(stopper);
}

}  // namespace
