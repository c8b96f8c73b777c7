/*
 * Tests SimulatedQueueMemory over a heap buffer whose own address serves as base, so the addresses
 * stored in the rings can be followed directly by QueueRings::read and nodeAt. The cases cover the
 * layout of the transport table, the refusal of tables that do not fit, first-in-first-out moves
 * with their count bookkeeping, the refusal to follow broken links, and the bounds of local
 * pointers.
 */
#include "simulated_queue_memory.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "queue_rings.h"

namespace {

class SimulatedQueueMemoryTest : public testing::Test {
 protected:
  SimulatedQueueMemory memoryOf(uint32_t size) {
    // Filling with 0xEE means any field the code under test fails to write shows up as nonzero
    // garbage.
    buffer.assign(size, 0xEE);
    base = uint32_t(reinterpret_cast<uintptr_t>(buffer.data()));
    return SimulatedQueueMemory(buffer.data(), base, size);
  }
  QueueRings rings() const { return QueueRings::read(base, 1000); }
  QueueNode* nodeAt(uint32_t address) {
    return reinterpret_cast<QueueNode*>(uintptr_t(address));
  }

  std::vector<uint8_t> buffer;
  uint32_t base = 0;
};

TEST_F(SimulatedQueueMemoryTest, TheTransportTableFillsExactly30000Bytes) {
  NodePoolTable table = transportPoolTable();
  EXPECT_EQ(30000u, deviceMemoryBytes(table));
  // Queues 0 to 57 get no pool rows, so the pools are rows 58 to 63.
  for (uint32_t q = 0; q < 58; ++q) {
    EXPECT_EQ(0u, table.rows[q].nodeCount) << q;
    EXPECT_EQ(0u, table.rows[q].dataSize) << q;
  }

  SimulatedQueueMemory memory = memoryOf(30000);
  uint32_t nodeTotal = 0;
  ASSERT_TRUE(memory.layOutPools(table, &nodeTotal));
  // 20+32+16+8+4+4 = 84 nodes.
  EXPECT_EQ(84u, nodeTotal);
  EXPECT_EQ(0u, memory.check(84));

  QueueRings laidOut = rings();
  ASSERT_EQ("", laidOut.fault);
  for (uint32_t q = 0; q < 58; ++q) {
    EXPECT_TRUE(laidOut.nodes[q].empty()) << q;
  }
  // Headers take 64*28 = 1792 bytes, and the pools take 20*92 = 1840, 32*156 = 4992, 16*284 =
  // 4544, 8*540 = 4320, 4*1052 = 4208 and 4*2076 = 8304 bytes, for a total of exactly 30000.
  struct Pool { uint32_t queue, count, size; } pools[] = {
      {58, 20, 64}, {59, 32, 128}, {60, 16, 256},
      {61, 8, 512}, {62, 4, 1024}, {63, 4, 2048},
  };
  uint32_t next = base + 64 * 28;  // nodes follow the headers without gaps
  for (const Pool& pool : pools) {
    SCOPED_TRACE(pool.queue);
    ASSERT_EQ(pool.count, laidOut.nodes[pool.queue].size());
    for (uint32_t address : laidOut.nodes[pool.queue]) {
      EXPECT_EQ(next, address);
      EXPECT_EQ(address + 28, nodeAt(address)->data);
      EXPECT_EQ(pool.size, nodeAt(address)->capacity);
      EXPECT_EQ(0u, nodeAt(address)->used);
      next = address + 28 + pool.size;
    }
  }
  // The last pool ends exactly at the buffer's end, so no byte is left over.
  EXPECT_EQ(base + 30000, next);
}

TEST_F(SimulatedQueueMemoryTest, ATableThatDoesNotFitIsRefused) {
  uint32_t nodeTotal = 0;
  // This is one byte short of the 30000 bytes the table needs.
  SimulatedQueueMemory memory = memoryOf(29999);
  memory.clearQueues();
  EXPECT_FALSE(memory.layOutPools(transportPoolTable(), &nodeTotal));
  // The queues were cleared first, and the refused layout added nothing to them.
  EXPECT_EQ(0u, rings().total());

  NodePoolTable wide = {};
  wide.rows[58] = {1, 0x10000};  // beyond a node's 16-bit capacity
  memory = memoryOf(0x20000);
  EXPECT_FALSE(memory.layOutPools(wide, &nodeTotal));

  NodePoolTable huge = {};
  huge.rows[58] = {0xFFFFFFFF, 0xFFFF};  // would overflow 32 bits
  // A data size of 0xFFFF passes the 16-bit capacity test, so only the memory-size check is left
  // to refuse this table.
  EXPECT_FALSE(memory.layOutPools(huge, &nodeTotal));
}

TEST_F(SimulatedQueueMemoryTest, MovesAreFirstInFirstOutAndKeepCounts) {
  SimulatedQueueMemory memory = memoryOf(30000);
  uint32_t nodeTotal = 0;
  ASSERT_TRUE(memory.layOutPools(transportPoolTable(), &nodeTotal));
  // Right after layout, queue 58's ring order is its address order.
  std::vector<uint32_t> pool = rings().nodes[58];

  EXPECT_EQ(0u, memory.moveTo(20, 21));  // empty
  EXPECT_EQ(0u, memory.firstNode(20));
  EXPECT_EQ(0u, memory.moveTo(64, 20));  // no such queue
  EXPECT_EQ(0u, memory.moveTo(58, 64));

  // Each move takes the current front of queue 58 and appends it at the back of queue 20.
  EXPECT_EQ(pool[0], memory.moveTo(58, 20));
  EXPECT_EQ(pool[1], memory.moveTo(58, 20));
  EXPECT_EQ(pool[2], memory.moveTo(58, 20));
  EXPECT_EQ(pool[0], memory.firstNode(20));
  EXPECT_EQ(pool[0], memory.firstNode(20));  // not taken
  EXPECT_EQ(std::vector<uint32_t>({pool[0], pool[1], pool[2]}),
            rings().nodes[20]);
  // 20 laid out minus the 3 moved leaves 17.
  EXPECT_EQ(17u, memory.header(58)->count);
  EXPECT_EQ(3u, memory.header(20)->count);

  EXPECT_EQ(pool[0], memory.moveTo(20, 20));  // to its own end
  EXPECT_EQ(std::vector<uint32_t>({pool[1], pool[2], pool[0]}),
            rings().nodes[20]);
  EXPECT_EQ(pool[1], memory.moveTo(20, 58));  // back to the pool's end
  EXPECT_EQ(pool[1], rings().nodes[58].back());

  // pool[2] and then pool[0] go to queue 46, which leaves queue 20 empty.
  memory.moveTo(20, 46);
  memory.moveTo(20, 46);
  ASSERT_EQ(std::vector<uint32_t>({pool[2], pool[0]}), rings().nodes[46]);
  // With pool[2] gone, pool[0] is the only node of queue 46, the case that moveTo keeps in place.
  memory.moveTo(46, 45);
  EXPECT_EQ(pool[0], memory.moveTo(46, 46));  // the only node stays
  EXPECT_EQ(std::vector<uint32_t>({pool[0]}), rings().nodes[46]);
  EXPECT_EQ("", rings().fault);
  EXPECT_EQ(0u, memory.check(84));

  // The fixed seed makes the 5000 moves repeatable, and queue numbers cover 0 to 63, so a move can
  // also go from a queue to itself.
  std::mt19937 random(1);
  for (int i = 0; i < 5000; ++i) {
    memory.moveTo(random() % 64, random() % 64);
  }
  QueueRings after = rings();
  EXPECT_EQ("", after.fault);
  EXPECT_EQ(84u, after.total());
  EXPECT_EQ(0u, memory.check(84));
}

TEST_F(SimulatedQueueMemoryTest, BrokenLinksAreNotFollowed) {
  SimulatedQueueMemory memory = memoryOf(30000);
  uint32_t nodeTotal = 0;
  ASSERT_TRUE(memory.layOutPools(transportPoolTable(), &nodeTotal));
  // Queue 59 holds 32 nodes.
  std::vector<uint32_t> pool = rings().nodes[59];

  // A first node outside the memory.
  uint32_t first = memory.header(58)->first;
  // 40000 lies past the 30000-byte region, so node() rejects it.
  memory.header(58)->first = base + 40000;
  EXPECT_EQ(0u, memory.moveTo(58, 20));
  EXPECT_EQ(0u, memory.firstNode(58));
  // Queue 58 is reported as 58 + 1.
  EXPECT_EQ(59u, memory.check(84));
  memory.header(58)->first = first;

  // A ring that never comes back to its header.
  nodeAt(pool[3])->next = pool[1];
  EXPECT_EQ(0u, memory.moveTo(60, 59));  // no end to append to
  // The refused move leaves queue 60 with its laid-out 16 nodes.
  EXPECT_EQ(16u, memory.header(60)->count);
  // Walking queue 59 meets pool[1] a second time, so check reports queue 59 as 60.
  EXPECT_EQ(60u, memory.check(84));

  // A node pointing into the headers.
  nodeAt(pool[3])->next = base + 28;
  EXPECT_EQ(0u, memory.moveTo(60, 59));
}

TEST_F(SimulatedQueueMemoryTest, LocalPointersStayInsideTheMemory) {
  SimulatedQueueMemory memory = memoryOf(30000);
  EXPECT_EQ(buffer.data(), memory.local(base, 30000));
  EXPECT_EQ(buffer.data() + 29999, memory.local(base + 29999, 1));
  // Only 1 byte remains at base+29999.
  EXPECT_EQ(nullptr, memory.local(base + 29999, 2));
  EXPECT_EQ(nullptr, memory.local(base - 1, 1));
  // An address past the end is refused even for 0 bytes, whereas base+30000 with 0 bytes would
  // pass.
  EXPECT_EQ(nullptr, memory.local(base + 30001, 0));
  // Because the room is compared without adding bytes to the address, the largest address cannot
  // wrap past the end.
  EXPECT_EQ(nullptr, memory.local(0xFFFFFFFF, 2));
  EXPECT_EQ(nullptr, memory.node(base + 28));  // a header, not a node
  EXPECT_EQ(nullptr, memory.header(64));
}

}  // namespace
