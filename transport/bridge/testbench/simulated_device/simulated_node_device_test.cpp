// The simulated build of the library, loaded by name as the transport loads
// it, with the DOS game's side in a process of its own.
#include <windows.h>

#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "child_process.h"
#include "node_pool_table.h"
#include "nodvxd_library.h"
#include "queue_node.h"
#include "queue_rings.h"
#include "simulated_dos_game.h"

namespace {

constexpr DWORD WAIT_MS = 20000;

QueueNode* nodeAt(uint32_t address) {
  return reinterpret_cast<QueueNode*>(uintptr_t(address));
}

std::string dataOf(uint32_t node) {
  const QueueNode* n = nodeAt(node);
  return std::string(reinterpret_cast<const char*>(uintptr_t(n->data)), n->used);
}

void fill(uint32_t node, const std::string& text) {
  QueueNode* n = nodeAt(node);
  memcpy(reinterpret_cast<void*>(uintptr_t(n->data)), text.data(), text.size());
  n->used = uint16_t(text.size());
}

LRESULT CALLBACK ignore(HWND window, UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcA(window, message, w, l);
}

// A message-only window standing in for the launcher's frame window.
class NotificationWindow {
 public:
  NotificationWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ignore;
    windowClass.lpszClassName = "SimulatedNodeDeviceTest";
    RegisterClassA(&windowClass);
    handle = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0,
                             HWND_MESSAGE, nullptr, nullptr, nullptr);
  }
  ~NotificationWindow() { DestroyWindow(handle); }

  // The wParam of the next `message` posted to the window; -1 when none
  // comes in time.
  int waitFor(UINT message) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < WAIT_MS) {
      MSG posted;
      while (PeekMessageA(&posted, handle, 0, 0, PM_REMOVE)) {
        if (posted.message == message) {
          return int(posted.wParam);
        }
      }
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
    return -1;
  }

  HWND handle;
};

class SimulatedNodeDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library.load("nodvxd.dll"));
    table = transportPoolTable();
    block.message = 2024;
    block.totalBytes = 30000;
    block.poolTable = uint32_t(reinterpret_cast<uintptr_t>(&table));
  }
  void TearDown() override { library.uninitVxD(block.device, block.window); }

  DWORD runDosGame(const std::string& arguments) {
    ChildProcess game;
    DWORD exitCode = 0xDEAD;
    EXPECT_TRUE(game.start("simulated_dos_game_helper.exe", arguments));
    EXPECT_TRUE(game.finish(WAIT_MS, &exitCode)) << arguments;
    return exitCode;
  }

  NodVxdLibrary library;
  NodePoolTable table;
  DeviceInitBlock block = {};
};

TEST_F(SimulatedNodeDeviceTest, InitSetsUpTheQueuesAndAnswersAsDocumented) {
  ASSERT_EQ(0u, library.initVxD(&block));

  EXPECT_NE(0u, block.device);
  EXPECT_NE(0u, block.queueBase);
  EXPECT_EQ(1u, block.initResult);
  EXPECT_EQ(30000u, block.baseResult1);
  EXPECT_EQ(64u, block.baseResult2);
  EXPECT_EQ(28u, block.baseResult3);

  QueueRings rings = QueueRings::read(block.queueBase, 1000);
  ASSERT_EQ("", rings.fault);
  EXPECT_EQ(84u, rings.total());
  uint32_t counts[] = {20, 32, 16, 8, 4, 4};
  uint32_t sizes[] = {64, 128, 256, 512, 1024, 2048};
  for (uint32_t k = 0; k < 6; ++k) {
    ASSERT_EQ(counts[k], rings.nodes[58 + k].size());
    for (uint32_t node : rings.nodes[58 + k]) {
      EXPECT_EQ(sizes[k], nodeAt(node)->capacity);
      EXPECT_LE(nodeAt(node)->data + sizes[k], block.queueBase + 30000);
    }
  }

  // The values of the fast calls that the transport does not use.
  uint32_t nodes = 0;
  EXPECT_EQ(20u, library.getQueueCtr(block.device, 58));
  EXPECT_EQ(0u, library.getQueueCtr(block.device, 0));
  EXPECT_EQ(0xFFFFFFFFu, library.getQueueCtr(block.device, 64));
  EXPECT_EQ(block.queueBase, library.getMasterNode(block.device, &nodes));
  EXPECT_EQ(84u, nodes);
  EXPECT_EQ(0u, library.flushNodes(block.device, 58, 20));
  EXPECT_EQ(0u, library.sanityCheck(block.device));
  EXPECT_EQ(0u, library.mCount(block.device, 0, 0));

  uint32_t first = library.getNode(block.device, 58);
  EXPECT_EQ(rings.nodes[58][0], first);
  EXPECT_EQ(first, library.moveTo(block.device, 58, 43));
  EXPECT_EQ(0u, library.moveTo(block.device, 42, 43));
  EXPECT_EQ(1u, library.getQueueCtr(block.device, 43));
  EXPECT_EQ(19u, library.getQueueCtr(block.device, 58));
  EXPECT_EQ(1u, library.mCount(block.device, 0, 0));
  EXPECT_EQ(1u, library.wakeUp(block.device));
}

TEST_F(SimulatedNodeDeviceTest, InitFailuresLeaveAHandleThatUninitReleases) {
  struct Case {
    uint32_t totalBytes;
    bool initDone;  // VXD_CTL_INIT succeeded, SET_POOLS failed
  } cases[] = {
      {29999, true},  // the pools do not fit
      {100, false},   // not even the queue headers fit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.totalBytes);
    DeviceInitBlock failing = block;
    failing.totalBytes = c.totalBytes;

    EXPECT_EQ(50u, library.initVxD(&failing));
    EXPECT_NE(0u, failing.device);
    EXPECT_EQ(c.initDone ? 1u : 0u, failing.initResult);
    EXPECT_EQ(c.initDone, failing.queueBase != 0);

    EXPECT_EQ(0u, library.uninitVxD(failing.device, failing.window));
  }
  ASSERT_EQ(0u, library.initVxD(&block));

  DeviceInitBlock second = block;
  second.device = 0;
  EXPECT_EQ(32u, library.initVxD(&second));  // one device at a time
  EXPECT_EQ(0u, second.device);
}

TEST_F(SimulatedNodeDeviceTest, TheDosGameWorksFromAnotherProcess) {
  NotificationWindow window;
  ASSERT_TRUE(window.handle != nullptr);
  block.window = uint32_t(reinterpret_cast<uintptr_t>(window.handle));
  ASSERT_EQ(0u, library.initVxD(&block));
  uint32_t device = block.device;
  uint32_t requestNode = library.moveTo(device, 61, 44);
  ASSERT_NE(0u, requestNode);

  // A request: queued by the game, answered here, waited for by the game.
  ChildProcess game;
  ASSERT_TRUE(game.start("simulated_dos_game_helper.exe", "request ping pong"));
  EXPECT_EQ(46, window.waitFor(2024));
  ASSERT_EQ(requestNode, library.getNode(device, 46));
  EXPECT_EQ("ping", dataOf(requestNode));
  fill(requestNode, "pong");
  EXPECT_EQ(requestNode, library.moveTo(device, 46, 45));
  library.wakeUp(device);
  DWORD exitCode = 0xDEAD;
  ASSERT_TRUE(game.finish(WAIT_MS, &exitCode));
  EXPECT_EQ(0u, exitCode);
  EXPECT_EQ(requestNode, library.getNode(device, 44));

  // A datagram sent by the game lands in slot 5's send queue in a 64-byte
  // node.
  EXPECT_EQ(0u, runDosGame("send 5 hello"));
  EXPECT_EQ(25, window.waitFor(2024));
  uint32_t sent = library.getNode(device, 25);
  ASSERT_NE(0u, sent);
  EXPECT_EQ("hello", dataOf(sent));
  EXPECT_EQ(64u, nodeAt(sent)->capacity);
  EXPECT_EQ(sent, library.moveTo(device, 25, 58));

  // A datagram filed into slot 3's receive queue is taken by the game, and
  // its node goes back to its pool.
  uint32_t received = library.moveTo(device, 59, 43);
  fill(received, "world");
  library.moveTo(device, 43, 3);
  EXPECT_EQ(0u, runDosGame("receive 3 world"));
  EXPECT_EQ(0u, library.getQueueCtr(device, 3));
  EXPECT_EQ(32u, library.getQueueCtr(device, 59));
  EXPECT_EQ(0u, library.sanityCheck(device));

  // Once the device is closed the game finds nothing to attach to.
  EXPECT_EQ(0u, library.uninitVxD(device, block.window));
  block.device = 0;
  EXPECT_EQ(2u, runDosGame("attach"));
}

TEST_F(SimulatedNodeDeviceTest, UninitEndsTheWaitOfAGameForItsReply) {
  NotificationWindow window;
  ASSERT_TRUE(window.handle != nullptr);
  block.window = uint32_t(reinterpret_cast<uintptr_t>(window.handle));
  ASSERT_EQ(0u, library.initVxD(&block));
  ASSERT_NE(0u, library.moveTo(block.device, 61, 44));

  // The game waits up to 20 s for a reply that never comes.
  ChildProcess game;
  ASSERT_TRUE(game.start("simulated_dos_game_helper.exe", "request ping pong"));
  ASSERT_EQ(46, window.waitFor(2024));
  Sleep(200);  // well inside its wait
  DWORD start = GetTickCount();
  EXPECT_EQ(0u, library.uninitVxD(block.device, block.window));
  block.device = 0;

  DWORD exitCode = 0xDEAD;
  ASSERT_TRUE(game.finish(WAIT_MS, &exitCode));
  EXPECT_EQ(3u, exitCode);  // no reply
  EXPECT_LT(GetTickCount() - start, 3000u);
}

// The transport's process ends without closing the device (the launcher's
// window was closed from outside while the game ran): the device closes with
// it, and a game waiting for a reply stops waiting.
TEST(SimulatedDeviceOwnerTest, TheEndOfTheTransportsProcessClosesTheDevice) {
  std::string idFile = besideThisProgram("owner-" +
                                         std::to_string(GetCurrentProcessId()));
  DeleteFileA(idFile.c_str());
  ChildProcess owner;
  ASSERT_TRUE(owner.start("simulated_device_owner.exe", idFile));
  std::string id;
  for (DWORD start = GetTickCount(); id.empty() && GetTickCount() - start < WAIT_MS;
       Sleep(20)) {
    if (FILE* file = fopen(idFile.c_str(), "r")) {
      char text[64] = {};
      id = fgets(text, sizeof(text), file) ? text : "";
      fclose(file);
    }
  }
  ASSERT_FALSE(id.empty());
  DeleteFileA(idFile.c_str());

  SimulatedDosGame game;
  ASSERT_TRUE(game.attach(id));
  ASSERT_TRUE(game.deviceOpen());
  uint16_t capacity = 0;
  ASSERT_TRUE(game.takeRequestNode(&capacity) != nullptr);
  ASSERT_TRUE(game.queueRequest(4));

  uint16_t length = 0;
  uint8_t* reply = nullptr;
  DWORD waited = 0;
  std::thread waiter([&] {
    DWORD start = GetTickCount();
    reply = game.waitForReply(WAIT_MS, &length);
    waited = GetTickCount() - start;
  });
  Sleep(200);
  DWORD exitCode = 0;
  EXPECT_FALSE(owner.finish(0, &exitCode));  // ended from outside
  waiter.join();

  EXPECT_TRUE(reply == nullptr);
  EXPECT_LT(waited, 3000u);
  EXPECT_FALSE(game.deviceOpen());
}

TEST_F(SimulatedNodeDeviceTest, WakeUpsAreCountedForTheGame) {
  ASSERT_EQ(0u, library.initVxD(&block));
  SimulatedDosGame game;
  ASSERT_TRUE(game.attach());
  EXPECT_EQ(0u, game.wakeUps());
  library.wakeUp(block.device);
  library.wakeUp(block.device);
  EXPECT_EQ(2u, game.wakeUps());

  // The game maps the memory elsewhere: its pointers and the transport's
  // addresses translate both ways.
  uint8_t* header = game.local(block.queueBase + 28, 28);
  ASSERT_TRUE(header != nullptr);
  EXPECT_EQ(block.queueBase + 28, game.address(header));
  EXPECT_EQ(0u, game.address(header - 2000));
}

}  // namespace
