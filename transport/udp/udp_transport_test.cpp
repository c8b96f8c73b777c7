// UdpTransport on the simulated node device: the nodvxd.dll beside this
// program is the simulated build, which the transport loads and binds as it
// does the real bridge.
#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "drelkudp.h"
#include "queue_node.h"
#include "queue_numbers.h"
#include "queue_rings.h"
#include "request_port.h"
#include "socket_port.h"
#include "udp_transport.h"

namespace {

constexpr UINT MESSAGE = 2024;
const HWND WINDOW = reinterpret_cast<HWND>(0x7E57);
constexpr DWORD WAIT_MS = 20000;
constexpr uint32_t NODE_TOTAL = 84;
// Queues that the transport hands out to nobody, for the tests' own nodes.
constexpr uint32_t SPARE_A = 50;
constexpr uint32_t SPARE_B = 51;
constexpr uint32_t SPARE_C = 52;

const QueueNode* nodeAt(uint32_t address) {
  return reinterpret_cast<const QueueNode*>(uintptr_t(address));
}

uint32_t poolOf(uint16_t capacity) {
  for (uint32_t k = 0; k < POOL_CLASS_COUNT; ++k) {
    if (POOL_DATA_SIZES[k] == capacity) {
      return POOL_QUEUE_FIRST + k;
    }
  }
  return QUEUE_COUNT;
}

// A handler for the tests: records each queue it is asked to service, then
// by default returns the queue's first node to its pool. A port told not to
// take nodes gives in after 100 calls in a row, so that a pass that keeps
// calling it fails the test instead of hanging it.
class RecordingPort : public TransportPort {
 public:
  explicit RecordingPort(UdpTransport* transport) : transport(transport) {}

  void Deliver(int32_t, uint32_t, uint32_t, uint32_t) override {}
  void ServiceQueue(uint32_t queue) override {
    serviced.push_back(queue);
    refusals = takes ? 0 : refusals + 1;
    if (whileServicing) {
      whileServicing();
    }
    if (takes || refusals > 100) {
      transport->FreeNode(queue);
    }
  }

  UdpTransport* transport;
  bool takes = true;
  std::function<void()> whileServicing;
  std::vector<uint32_t> serviced;

 private:
  uint32_t refusals = 0;
};

class UdpTransportTest : public testing::Test {
 protected:
  void SetUp() override {
    int error = -1;
    transport = std::make_unique<UdpTransport>(WINDOW, MESSAGE, &error);
    ASSERT_EQ(GAMEDLL_OK, error);
  }

  QueueRings rings() const {
    return QueueRings::read(transport->queueHeaders, NODE_TOTAL);
  }

  std::unique_ptr<UdpTransport> transport;
};

TEST_F(UdpTransportTest, ConstructionSetsUpTheDeviceAndDividesTheQueues) {
  // The device got 30000 bytes (the simulated device says so in
  // baseResult1) and laid out nodes in the six pools only: rows 0 to 57 of
  // the table it got were zero. The workers then took the socket table's
  // node and the request node.
  EXPECT_EQ(30000u, transport->initBlock.baseResult1);
  EXPECT_EQ(transport->initBlock.queueBase, transport->queueHeaders);
  QueueRings found = rings();
  ASSERT_EQ("", found.fault);
  EXPECT_EQ(NODE_TOTAL, found.total());
  std::map<uint32_t, size_t> counts = {{41, 1},  {44, 1}, {58, 20}, {59, 31},
                                       {60, 16}, {61, 7}, {62, 4},  {63, 4}};
  for (uint32_t q = 0; q < QUEUE_COUNT; ++q) {
    EXPECT_EQ(counts[q], found.nodes[q].size()) << "queue " << q;
  }

  // The socket table: 80 bytes of a 128-byte node, every slot free.
  const QueueNode* table = nodeAt(found.nodes[SOCKET_TABLE_QUEUE][0]);
  EXPECT_EQ(128u, table->capacity);
  EXPECT_EQ(80u, table->used);
  EXPECT_EQ(table->data, transport->socketTable);
  EXPECT_EQ(transport->socketTable, transport->receiveParams.socketTable);
  const int32_t* slots =
      reinterpret_cast<const int32_t*>(uintptr_t(transport->socketTable));
  for (uint32_t slot = 0; slot < SOCKET_SLOT_COUNT; ++slot) {
    EXPECT_EQ(-1, slots[slot]) << "slot " << slot;
  }
  const QueueNode* request = nodeAt(found.nodes[REQUEST_BUFFER_QUEUE][0]);
  EXPECT_EQ(512u, request->capacity);
  EXPECT_EQ(500u, request->used);

  // SocketPort has queues 0 to 43 and handles the send queues, RequestPort
  // 44 to 46 and handles the request queue.
  TransportPort* socketPort = transport->ports[0];
  TransportPort* requestPort = transport->ports[1];
  EXPECT_EQ(0, static_cast<SocketPort*>(socketPort)->baseQueue);
  EXPECT_EQ(43, static_cast<SocketPort*>(socketPort)->stagingQueue);
  EXPECT_EQ(42, static_cast<SocketPort*>(socketPort)->transitQueue);
  EXPECT_EQ(41, static_cast<SocketPort*>(socketPort)->tableQueue);
  EXPECT_EQ(44, static_cast<RequestPort*>(requestPort)->baseQueue);
  for (uint32_t q = 0; q < QUEUE_COUNT; ++q) {
    TransportPort* handler = q >= 20 && q < 40 ? socketPort
                             : q == 46         ? requestPort
                                               : nullptr;
    EXPECT_EQ(handler, transport->queueHandlers[q]) << "queue " << q;
  }
  for (int32_t i = 0; i < transport->pairCount; ++i) {
    EXPECT_EQ(transport->ports[i], transport->pairedPorts[i]);
    EXPECT_TRUE(transport->services[i] != nullptr);
  }
  EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(transport->receiveThread, 0));

  // 47 to 63 are left: 18 more give nothing, 17 give the rest.
  EXPECT_EQ(0, transport->AllocQueues(18));
  EXPECT_EQ(47, transport->nextQueue);
  EXPECT_EQ(47, transport->AllocQueues(17));
  EXPECT_EQ(0, transport->AllocQueues(1));
}

TEST_F(UdpTransportTest, TeardownStopsTheReceiveThreadAndReleasesTheDevice) {
  HANDLE thread = transport->receiveThread;
  transport.reset();

  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 0));
  // The simulated device serves one open device at a time.
  int error = -1;
  UdpTransport next(WINDOW, MESSAGE, &error);
  EXPECT_EQ(GAMEDLL_OK, error);
}

TEST_F(UdpTransportTest, AllocNodeTakesTheSmallestFreeSizeThatFitsAndFreeNodeGivesItBack) {
  struct Case {
    uint32_t need;
    bool emptySmallest;  // the 64-byte pool emptied first
    uint16_t capacity;   // 0: no node
  } cases[] = {
      {80, false, 128},   {500, false, 512}, {28, false, 64},
      {2048, false, 2048}, {2049, false, 0}, {40, true, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.need);
    if (c.emptySmallest) {
      while (transport->MoveNode(POOL_QUEUE_FIRST, SPARE_B) != 0) {
      }
    }
    QueueRings before = rings();

    uint32_t data = transport->AllocNode(SPARE_A, c.need);

    QueueRings after = rings();
    if (c.capacity == 0) {
      EXPECT_EQ(0u, data);
      EXPECT_EQ(before.nodes, after.nodes);
      continue;
    }
    ASSERT_EQ(1u, after.nodes[SPARE_A].size());
    uint32_t node = after.nodes[SPARE_A][0];
    EXPECT_EQ(nodeAt(node)->data, data);
    EXPECT_EQ(c.capacity, nodeAt(node)->capacity);
    EXPECT_EQ(c.need, nodeAt(node)->used);
    uint32_t pool = poolOf(c.capacity);
    EXPECT_EQ(before.nodes[pool].size() - 1, after.nodes[pool].size());

    transport->FreeNode(SPARE_A);

    QueueRings freed = rings();
    EXPECT_TRUE(freed.nodes[SPARE_A].empty());
    ASSERT_EQ(before.nodes[pool].size(), freed.nodes[pool].size());
    EXPECT_EQ(node, freed.nodes[pool].back());
  }
}

TEST_F(UdpTransportTest, HandleMessageServicesTheHandledQueuesInAscendingOrder) {
  RecordingPort port(transport.get());
  transport->SetQueueHandler(&port, SPARE_C);
  transport->SetQueueHandler(&port, SPARE_A);
  transport->AllocNode(SPARE_A, 10);
  transport->AllocNode(SPARE_A, 10);
  transport->AllocNode(SPARE_B, 10);  // no handler
  transport->AllocNode(SPARE_C, 10);  // exactly one node

  EXPECT_EQ(GAMEDLL_ERR_NOT_MINE,
            transport->HandleMessage(HWND(0x7E58), MESSAGE, 0, 0));
  EXPECT_EQ(GAMEDLL_ERR_NOT_MINE,
            transport->HandleMessage(WINDOW, MESSAGE + 1, 0, 0));
  EXPECT_TRUE(port.serviced.empty());

  EXPECT_EQ(GAMEDLL_OK, transport->HandleMessage(WINDOW, MESSAGE, 0, 0));
  EXPECT_EQ((std::vector<uint32_t>{SPARE_A, SPARE_A, SPARE_C}), port.serviced);
  EXPECT_EQ(0u, transport->QueueCount(SPARE_A));
  EXPECT_EQ(1u, transport->QueueCount(SPARE_B));
  EXPECT_EQ(0u, transport->QueueCount(SPARE_C));
}

TEST_F(UdpTransportTest, AQueueWhoseServiceCannotTakeTheNodeWaitsForTheNextPass) {
  RecordingPort stuck(transport.get());
  stuck.takes = false;
  RecordingPort after(transport.get());
  transport->SetQueueHandler(&stuck, SPARE_A);
  transport->SetQueueHandler(&after, SPARE_C);
  transport->AllocNode(SPARE_A, 10);
  transport->AllocNode(SPARE_C, 10);

  EXPECT_EQ(GAMEDLL_OK, transport->HandleMessage(WINDOW, MESSAGE, 0, 0));
  EXPECT_EQ((std::vector<uint32_t>{SPARE_A}), stuck.serviced);
  EXPECT_EQ((std::vector<uint32_t>{SPARE_C}), after.serviced);
  EXPECT_EQ(1u, transport->QueueCount(SPARE_A));

  EXPECT_EQ(GAMEDLL_OK, transport->HandleMessage(WINDOW, MESSAGE, 0, 0));
  EXPECT_EQ((std::vector<uint32_t>{SPARE_A, SPARE_A}), stuck.serviced);
}

TEST_F(UdpTransportTest, APassUnderWayAnswersAnotherAtOnce) {
  HANDLE inside = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  RecordingPort port(transport.get());
  port.whileServicing = [&] {
    SetEvent(inside);
    WaitForSingleObject(release, WAIT_MS);
  };
  transport->SetQueueHandler(&port, SPARE_A);
  transport->AllocNode(SPARE_A, 10);
  int firstResult = -1;
  std::thread first([&] {
    firstResult = transport->HandleMessage(WINDOW, MESSAGE, 0, 0);
  });
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(inside, WAIT_MS));

  DWORD start = GetTickCount();
  EXPECT_EQ(GAMEDLL_OK, transport->HandleMessage(WINDOW, MESSAGE, 0, 0));
  EXPECT_LT(GetTickCount() - start, 1000u);
  EXPECT_EQ(1u, port.serviced.size());

  SetEvent(release);
  first.join();
  EXPECT_EQ(GAMEDLL_OK, firstResult);
  EXPECT_EQ(0u, transport->QueueCount(SPARE_A));

  // The pass over, the next one services again.
  transport->AllocNode(SPARE_A, 10);
  EXPECT_EQ(GAMEDLL_OK, transport->HandleMessage(WINDOW, MESSAGE, 0, 0));
  EXPECT_EQ(2u, port.serviced.size());
  CloseHandle(inside);
  CloseHandle(release);
}

struct Walker {
  UdpTransport* transport;
  std::atomic<bool>* stop;
  uint32_t walks = 0;
};

DWORD WINAPI walkUntilStopped(void* parameter) {
  Walker& walker = *static_cast<Walker*>(parameter);
  while (!*walker.stop) {
    walker.transport->WalkQueueChains();
    ++walker.walks;
  }
  return 0;
}

// The walks read the rings without a lock while two threads here and the
// DOS game's process move nodes between all queues: a walker whose node is
// moved into another ring must still come to an end.
TEST_F(UdpTransportTest, QueueWalksEndWhileNodesMove) {
  std::atomic<bool> stop(false);
  std::vector<std::thread> movers;
  for (uint32_t seed = 1; seed <= 2; ++seed) {
    movers.emplace_back([this, seed, &stop] {
      std::mt19937 random(seed);
      while (!stop) {
        transport->MoveNode(random() % QUEUE_COUNT, random() % QUEUE_COUNT);
      }
    });
  }
  ChildProcess game;
  ASSERT_TRUE(game.start("simulated_dos_game_helper.exe", "moves 5000 7"));
  Walker walker = {transport.get(), &stop};
  HANDLE walking = CreateThread(nullptr, 0, walkUntilStopped, &walker, 0, nullptr);

  Sleep(1500);
  stop = true;
  DWORD walked = WaitForSingleObject(walking, WAIT_MS);
  for (std::thread& mover : movers) {
    mover.join();
  }
  DWORD exitCode = 0xDEAD;
  EXPECT_TRUE(game.finish(WAIT_MS, &exitCode));
  EXPECT_EQ(0u, exitCode);

  if (walked != WAIT_OBJECT_0) {
    TerminateThread(walking, 1);
  }
  ASSERT_EQ(WAIT_OBJECT_0, walked) << "a walk did not end";
  EXPECT_GT(walker.walks, 0u);
  CloseHandle(walking);
}

}  // namespace
