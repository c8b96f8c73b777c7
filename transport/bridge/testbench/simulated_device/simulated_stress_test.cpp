// Two threads of the transport's process and the DOS game's process move
// nodes through the simulated device at the same time; afterwards every node
// is still in exactly one queue.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "child_process.h"
#include "node_pool_table.h"
#include "nodvxd_library.h"
#include "queue_rings.h"

namespace {

constexpr uint32_t MOVES_EACH = 20000;

struct Mover {
  NodVxdLibrary* library;
  uint32_t device;
  uint32_t seed;
  const std::set<uint32_t>* nodes;
  const std::atomic<bool>* gameDone;
  uint32_t moved = 0;
  uint32_t strangers = 0;  // results that are no node
};

// Moves between random queues until it has made its share and the game has
// finished, so that its moves overlap all of the game's.
DWORD WINAPI moveNodes(void* parameter) {
  Mover& mover = *static_cast<Mover*>(parameter);
  std::mt19937 random(mover.seed);
  for (uint32_t i = 0; i < MOVES_EACH || !*mover.gameDone; ++i) {
    uint32_t node = mover.library->moveTo(mover.device, random() % 64,
                                          random() % 64);
    if (node != 0) {
      ++mover.moved;
      mover.strangers += mover.nodes->count(node) == 0;
    }
  }
  return 0;
}

TEST(SimulatedStressTest, ConcurrentMovesLoseAndDoubleNoNode) {
  NodVxdLibrary library;
  ASSERT_TRUE(library.load("nodvxd.dll"));
  NodePoolTable table = transportPoolTable();
  DeviceInitBlock block = {};
  block.message = 2024;
  block.totalBytes = 30000;
  block.poolTable = uint32_t(reinterpret_cast<uintptr_t>(&table));
  ASSERT_EQ(0u, library.initVxD(&block));
  QueueRings before = QueueRings::read(block.queueBase, 1000);
  ASSERT_EQ("", before.fault);
  std::set<uint32_t> nodes;
  for (const auto& ring : before.nodes) {
    nodes.insert(ring.begin(), ring.end());
  }
  ASSERT_EQ(84u, nodes.size());

  ChildProcess game;
  ASSERT_TRUE(game.start("simulated_dos_game_helper.exe",
                         "moves " + std::to_string(MOVES_EACH) + " 3"));
  std::atomic<bool> gameDone(false);
  Mover movers[2] = {
      {&library, block.device, 1, &nodes, &gameDone},
      {&library, block.device, 2, &nodes, &gameDone},
  };
  HANDLE threads[2];
  for (int i = 0; i < 2; ++i) {
    threads[i] = CreateThread(nullptr, 0, moveNodes, &movers[i], 0, nullptr);
    ASSERT_TRUE(threads[i] != nullptr);
  }
  DWORD exitCode = 0xDEAD;
  bool finished = game.finish(120000, &exitCode);
  gameDone = true;
  ASSERT_EQ(WAIT_OBJECT_0,
            WaitForMultipleObjects(2, threads, TRUE, 120000));
  ASSERT_TRUE(finished);
  EXPECT_EQ(0u, exitCode);
  unsigned gameMoved = 0;
  EXPECT_EQ(1, sscanf(game.output().c_str(), "moved %u", &gameMoved));

  QueueRings after = QueueRings::read(block.queueBase, 1000);
  EXPECT_EQ("", after.fault);
  std::set<uint32_t> found;
  for (const auto& ring : after.nodes) {
    found.insert(ring.begin(), ring.end());
  }
  EXPECT_EQ(nodes, found);
  EXPECT_EQ(84u, after.total());
  EXPECT_EQ(0u, library.sanityCheck(block.device));
  EXPECT_EQ(0u, movers[0].strangers + movers[1].strangers);
  EXPECT_GT(gameMoved, 0u);
  EXPECT_EQ(movers[0].moved + movers[1].moved + gameMoved,
            library.mCount(block.device, 0, 0));

  library.uninitVxD(block.device, 0);
  for (HANDLE thread : threads) {
    CloseHandle(thread);
  }
}

}  // namespace
