// Datagrams between the simulated device's queues and real UDP sockets on
// 127.0.0.1: received by the transport's receive thread into the slots'
// receive queues, sent from the send queues by a pass of the window thread
// or by the flush request.
#include <winsock.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datagram_header.h"
#include "queue_node.h"
#include "queue_numbers.h"
#include "socket_table.h"
#include "transport_on_device_fixture.h"
#include "udp_peer.h"

namespace {

constexpr uint32_t MARK = 0x5EED1234;
constexpr DWORD NOTHING_MS = 300;  // how long a datagram that must not come is awaited

std::vector<uint8_t> Pattern(uint32_t size, uint32_t seed) {
  std::vector<uint8_t> bytes(size);
  for (uint32_t i = 0; i < size; ++i) {
    bytes[i] = uint8_t(seed * 29 + i * 7 + (i >> 8));
  }
  return bytes;
}

// A datagram node as the receive thread left it in a receive queue.
struct FiledNode {
  uint16_t capacity = 0;
  uint16_t used = 0;
  DatagramHeader header = {};
  std::vector<uint8_t> payload;
  std::vector<uint8_t> trailer;
};

class DatagramPathTest : public TransportOnDeviceTest {
 protected:
  void SetUp() override {
    TransportOnDeviceTest::SetUp();
    ASSERT_TRUE(peer.ready());
  }

  // The first node of a queue, read where the transport sees it.
  FiledNode FirstFiled(uint32_t queue) {
    const QueueNode* node =
        reinterpret_cast<const QueueNode*>(uintptr_t(game.getNode(queue)));
    FiledNode filed;
    if (!node) {
      return filed;
    }
    const uint8_t* data = reinterpret_cast<const uint8_t*>(uintptr_t(node->data));
    filed.capacity = node->capacity;
    filed.used = node->used;
    memcpy(&filed.header, data, sizeof(filed.header));
    uint32_t end = DATAGRAM_PAYLOAD_OFFSET + filed.header.payloadLength;
    if (end + DATAGRAM_TRAILER_BYTES <= node->capacity) {
      filed.payload.assign(data + DATAGRAM_PAYLOAD_OFFSET, data + end);
      filed.trailer.assign(data + end, data + end + DATAGRAM_TRAILER_BYTES);
    }
    return filed;
  }

  // Takes the first datagram of a receive queue as the game does.
  void Take(uint32_t slot) {
    GameStep step;
    uint8_t buffer[2048];
    ASSERT_GE(game.receiveDatagram(slot, buffer, sizeof(buffer)), 0);
  }

  // Puts a datagram node into the slot's send queue as the game does: the
  // header as given, the payload after it, used for both.
  bool Queue(uint32_t slot, const DatagramHeader& header,
             const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> node(sizeof(header));
    memcpy(node.data(), &header, sizeof(header));
    node.insert(node.end(), payload.begin(), payload.end());
    GameStep step;
    return game.sendDatagram(slot, node.data(), uint16_t(node.size()));
  }

  DatagramHeader To(uint32_t socket, const SocketAddress& to, uint32_t length) {
    DatagramHeader header = {};
    header.socketHandle = socket;
    header.payloadLength = length;
    header.addressLength = sizeof(to.bytes);
    memcpy(header.address, to.bytes, sizeof(to.bytes));
    return header;
  }

  // Free nodes in all pools.
  uint32_t FreeNodes() const {
    uint32_t free = 0;
    for (uint32_t k = 0; k < POOL_CLASS_COUNT; ++k) {
      free += Count(POOL_QUEUE_FIRST + k);
    }
    return free;
  }

  // The next datagram the peer receives: its payload, empty when none came
  // within the time.
  std::vector<uint8_t> PeerReceives(SocketAddress* from, DWORD ms = WAIT_MS) {
    std::vector<uint8_t> payload;
    if (!peer.receive(ms, &payload, from)) {
      payload.assign({'n', 'o', 'n', 'e'});
    }
    return payload;
  }

  UdpPeer peer;
};

TEST_F(DatagramPathTest, AReceivedDatagramGetsTheSmallestNodeThatHoldsItAndFourZeroBytes) {
  uint32_t socket = OpenSocket();
  ASSERT_NE(FREE_SLOT, socket);
  SocketAddress address = SocketName(SOCKET(socket));
  struct Case {
    uint32_t size;
    uint16_t capacity;  // 0: dropped
  } cases[] = {
      {28, 64},  {0, 64},     {29, 128},  {92, 128}, {93, 256},
      {1400, 2048}, {2012, 2048}, {2013, 0}, {2048, 0}, {2049, 0},
  };
  uint32_t free = FreeNodes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::vector<uint8_t> payload = Pattern(c.size, c.size);
    ASSERT_TRUE(peer.sendTo(address, payload));
    if (c.capacity == 0) {
      // What follows on the same socket comes first.
      payload = Pattern(5, 5);
      ASSERT_TRUE(peer.sendTo(address, payload));
    }
    ASSERT_TRUE(WaitForCount(0, 1));

    FiledNode filed = FirstFiled(0);
    EXPECT_EQ(c.capacity ? c.capacity : 64, filed.capacity);
    EXPECT_EQ(payload.size() + 36, filed.used);
    EXPECT_EQ(socket, filed.header.socketHandle);
    EXPECT_EQ(payload.size(), filed.header.payloadLength);
    EXPECT_EQ(0u, filed.header.sendFlags);
    EXPECT_EQ(16u, filed.header.addressLength);
    EXPECT_EQ(peer.address(), SocketAddress::of(filed.header.address));
    EXPECT_EQ(payload, filed.payload);
    EXPECT_EQ(std::vector<uint8_t>(4, 0), filed.trailer);
    Take(0);
    // The socket keeps its slot, an empty datagram included.
    EXPECT_EQ(socket, SlotEntry(0));
  }
  EXPECT_EQ(0u, Count(RECV_STAGING_QUEUE));
  EXPECT_EQ(free, FreeNodes());
}

TEST_F(DatagramPathTest, AFullReceiveQueueDropsDatagramsUntilTheGameTakesOne) {
  uint32_t full = OpenSocket();
  uint32_t other = OpenSocket();
  ASSERT_NE(FREE_SLOT, other);
  SocketAddress fullAddress = SocketName(SOCKET(full));
  for (uint32_t n = 1; n <= 10; ++n) {
    ASSERT_TRUE(peer.sendTo(fullAddress, Pattern(40, n)));
  }
  ASSERT_TRUE(WaitForCount(0, 10));

  // The eleventh is received before the datagram for slot 1 that follows
  // it, and dropped.
  ASSERT_TRUE(peer.sendTo(fullAddress, Pattern(40, 11)));
  ASSERT_TRUE(peer.sendTo(SocketName(SOCKET(other)), Pattern(40, 99)));
  ASSERT_TRUE(WaitForCount(1, 1));
  EXPECT_EQ(10u, Count(0));

  Take(0);
  ASSERT_TRUE(peer.sendTo(fullAddress, Pattern(40, 12)));
  ASSERT_TRUE(WaitForCount(0, 10));
  std::vector<std::vector<uint8_t>> filed;
  for (uint32_t n = 0; n < 10; ++n) {
    filed.push_back(FirstFiled(0).payload);
    Take(0);
  }
  std::vector<std::vector<uint8_t>> expected;
  for (uint32_t n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) {
    expected.push_back(Pattern(40, n));
  }
  EXPECT_EQ(expected, filed);
}

TEST_F(DatagramPathTest, EachSocketsDatagramsLandInItsSlotsReceiveQueue) {
  std::vector<uint32_t> opened;
  for (int i = 0; i < 6; ++i) {
    opened.push_back(OpenSocket());
  }
  for (int slot = 1; slot <= 4; ++slot) {
    ASSERT_EQ(0u, CloseSocket(opened[slot]));
  }
  ASSERT_EQ(opened[5], SlotEntry(5));

  ASSERT_TRUE(peer.sendTo(SocketName(SOCKET(opened[5])), Pattern(10, 5)));
  ASSERT_TRUE(WaitForCount(5, 1));
  EXPECT_EQ(opened[5], FirstFiled(5).header.socketHandle);
  ASSERT_TRUE(peer.sendTo(SocketName(SOCKET(opened[0])), Pattern(10, 0)));
  ASSERT_TRUE(WaitForCount(0, 1));
  EXPECT_EQ(Pattern(10, 0), FirstFiled(0).payload);
  EXPECT_EQ(1u, Count(5));
  for (uint32_t q = 1; q < 5; ++q) {
    EXPECT_EQ(0u, Count(q));
  }
}

TEST_F(DatagramPathTest, APassSendsEachQueuedDatagramFromItsNodeAndFreesTheNode) {
  uint32_t socket = OpenSocket();
  ASSERT_NE(FREE_SLOT, socket);
  uint32_t free = FreeNodes();
  for (uint32_t size : {1u, 1400u, 2016u}) {
    SCOPED_TRACE(size);
    {
      GameStep step;
      ASSERT_TRUE(sockets.sendTo(socket, peer.address(), Pattern(size, size).data(), size));
    }
    EXPECT_EQ(1u, Count(SEND_QUEUE_FIRST));
    Pass();

    EXPECT_EQ(0u, Count(SEND_QUEUE_FIRST));
    EXPECT_EQ(0u, Count(SEND_TRANSIT_QUEUE));
    SocketAddress from;
    EXPECT_EQ(Pattern(size, size), PeerReceives(&from));
    EXPECT_EQ(SocketName(SOCKET(socket)), from);
  }
  EXPECT_EQ(free, FreeNodes());
}

TEST_F(DatagramPathTest, TheFlushSendsWhatTheSendQueuesHoldAndLeavesTheResult) {
  uint32_t first = OpenSocket();
  uint32_t second = OpenSocket();
  ASSERT_NE(FREE_SLOT, second);
  uint32_t free = FreeNodes();
  ASSERT_TRUE(Queue(1, To(second, peer.address(), 30), Pattern(30, 3)));
  ASSERT_TRUE(Queue(0, To(first, peer.address(), 10), Pattern(10, 1)));
  ASSERT_TRUE(Queue(0, To(first, peer.address(), 20), Pattern(20, 2)));

  SocketCallRecord flush = Call(SOCKCALL_FLUSH, [](SocketCallRecord& r) {
    r.setResult(MARK);
  }, Road::REQUEST_PORT);

  EXPECT_EQ(MARK, flush.result());
  EXPECT_EQ(0u, Count(SEND_QUEUE_FIRST));
  EXPECT_EQ(0u, Count(SEND_QUEUE_FIRST + 1));
  EXPECT_EQ(free, FreeNodes());
  // Slot by slot.
  SocketAddress from;
  EXPECT_EQ(Pattern(10, 1), PeerReceives(&from));
  EXPECT_EQ(SocketName(SOCKET(first)), from);
  EXPECT_EQ(Pattern(20, 2), PeerReceives(&from));
  EXPECT_EQ(Pattern(30, 3), PeerReceives(&from));
  EXPECT_EQ(SocketName(SOCKET(second)), from);
}

// The flush tries a datagram that cannot be sent a few times, then drops
// it and goes on.
TEST_F(DatagramPathTest, TheFlushDropsADatagramThatNoSendDelivers) {
  uint32_t socket = OpenSocket();
  ASSERT_NE(FREE_SLOT, socket);
  SocketAddress portZero = SocketAddress::ipv4(inet_addr("127.0.0.1"), 0);
  SocketAddress broadcast = SocketAddress::ipv4(INADDR_BROADCAST, 7);
  struct Case {
    const char* what;
    SocketAddress to;
    uint32_t error;
  } cases[] = {
      {"port 0", portZero, WSAEINVAL},
      {"broadcast without SO_BROADCAST", broadcast, WSAEACCES},
  };
  uint32_t free = FreeNodes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Queue(0, To(socket, peer.address(), 8), Pattern(8, 1)));
    ASSERT_TRUE(Queue(0, To(socket, c.to, 8), Pattern(8, 2)));

    SocketCallRecord flush = Call(SOCKCALL_FLUSH, {}, Road::REQUEST_PORT);

    ASSERT_TRUE(flush.bytes());
    EXPECT_EQ(c.error, LastError());
    EXPECT_EQ(0u, Count(SEND_QUEUE_FIRST));
    EXPECT_EQ(free, FreeNodes());
    SocketAddress from;
    EXPECT_EQ(Pattern(8, 1), PeerReceives(&from));
  }
}

// With address length 0 a pass sends without an address, which a connected
// socket takes; the flush passes the address field with length 0, which
// Wine refuses (WSAEFAULT) even on a connected socket, so the datagram is
// dropped after its tries.
TEST_F(DatagramPathTest, AnAddressLengthOfZeroInAPassAndInTheFlush) {
  uint32_t socket = OpenSocket();
  ASSERT_NE(FREE_SLOT, socket);
  ASSERT_EQ(0, connect(SOCKET(socket), reinterpret_cast<const sockaddr*>(peer.address().bytes),
                       sizeof(peer.address().bytes)));
  DatagramHeader header = To(socket, peer.address(), 12);
  header.addressLength = 0;

  ASSERT_TRUE(Queue(0, header, Pattern(12, 1)));
  Pass();
  SocketAddress from;
  EXPECT_EQ(Pattern(12, 1), PeerReceives(&from));

  uint32_t free = FreeNodes();
  ASSERT_TRUE(Queue(0, header, Pattern(12, 2)));
  ASSERT_TRUE(Call(SOCKCALL_FLUSH, {}, Road::REQUEST_PORT).bytes());
  EXPECT_EQ(uint32_t(WSAEFAULT), LastError());
  EXPECT_EQ(0u, Count(SEND_QUEUE_FIRST));
  EXPECT_EQ(free, FreeNodes());
  EXPECT_EQ(std::vector<uint8_t>({'n', 'o', 'n', 'e'}), PeerReceives(&from, NOTHING_MS));
}

// The header comes from the DOS game: one that names bytes past its node
// is not sent, on either road, and its node goes back to its pool.
TEST_F(DatagramPathTest, ADatagramWhoseHeaderReachesPastItsNodeIsNotSent) {
  uint32_t socket = OpenSocket();
  ASSERT_NE(FREE_SLOT, socket);
  DatagramHeader longPayload = To(socket, peer.address(), 5000);
  DatagramHeader longAddress = To(socket, peer.address(), 8);
  longAddress.addressLength = 100;
  uint32_t free = FreeNodes();
  for (bool flush : {false, true}) {
    SCOPED_TRACE(flush ? "flush" : "pass");
    ASSERT_TRUE(Queue(0, longPayload, Pattern(8, 1)));  // a 64-byte node
    ASSERT_TRUE(Queue(0, longAddress, Pattern(8, 2)));
    ASSERT_TRUE(Queue(0, To(socket, peer.address(), 8), Pattern(8, 3)));
    if (flush) {
      ASSERT_TRUE(Call(SOCKCALL_FLUSH, {}, Road::REQUEST_PORT).bytes());
    } else {
      Pass();
    }
    EXPECT_EQ(0u, Count(SEND_QUEUE_FIRST));
    EXPECT_EQ(free, FreeNodes());
    SocketAddress from;
    EXPECT_EQ(Pattern(8, 3), PeerReceives(&from));
  }
}

uint64_t CpuMilliseconds(HANDLE thread) {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(thread, &created, &exited, &kernel, &user);
  auto ticks = [](const FILETIME& time) {
    return uint64_t(time.dwHighDateTime) << 32 | time.dwLowDateTime;
  };
  return (ticks(kernel) + ticks(user)) / 10000;
}

DWORD WINAPI TearDownTransport(void* transport) {
  delete static_cast<UdpTransport*>(transport);
  return 0;
}

// With no socket in the table select fails at once; with an entry that is
// no socket it fails too, and a receive on a blocking socket with nothing
// to read would never return. The thread waits out its poll time-out on
// the stop event instead, and receives only what is there.
TEST_F(DatagramPathTest, TheReceiveThreadNeitherSpinsNorBlocksAndStopsAtOnce) {
  HANDLE thread = transport->receiveThread;
  uint64_t start = CpuMilliseconds(thread);
  Sleep(500);
  EXPECT_LT(CpuMilliseconds(thread) - start, 100u) << "with an empty table";

  uint32_t blocking = OpenSocket(false);
  ASSERT_NE(FREE_SLOT, blocking);
  SetSocketInSlot(transport->socketTable, 1, 0x7FFFFFF0);  // as the game could
  start = CpuMilliseconds(thread);
  Sleep(500);
  EXPECT_LT(CpuMilliseconds(thread) - start, 100u) << "with an entry that is no socket";
  ASSERT_TRUE(peer.sendTo(SocketName(SOCKET(blocking)), Pattern(9, 9)));
  ASSERT_TRUE(WaitForCount(0, 1));
  EXPECT_EQ(Pattern(9, 9), FirstFiled(0).payload);
  Take(0);

  DWORD began = GetTickCount();
  HANDLE tearDown = CreateThread(nullptr, 0, TearDownTransport, transport.get(), 0, nullptr);
  DWORD ended = WaitForSingleObject(tearDown, WAIT_MS);
  CloseHandle(tearDown);
  if (ended != WAIT_OBJECT_0) {
    transport.release();  // stuck in its teardown: left behind
    FAIL() << "the teardown did not end";
  }
  transport.release();
  EXPECT_LT(GetTickCount() - began, 1000u);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 0));
}

}  // namespace
