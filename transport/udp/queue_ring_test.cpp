// Ring walks over queue memory laid out by hand: still rings, a node that
// was moved into another queue while the walker stood on it, and a ring
// broken into a cycle.
#include <vector>

#include <gtest/gtest.h>

#include "queue_numbers.h"
#include "queue_ring.h"

namespace {

constexpr uint32_t WORDS = QUEUE_HEADER_SIZE / 4;
constexpr uint32_t NODES = 4;
constexpr uint32_t MAX_STEPS = 85;

// 64 queue headers, then NODES node headers; every queue empty.
class QueueMemory {
 public:
  QueueMemory() : words((QUEUE_COUNT + NODES) * WORDS) {
    for (uint32_t q = 0; q < QUEUE_COUNT; ++q) {
      words[q * WORDS] = header(q);
      link(header(q), header(q));
    }
  }
  uint32_t header(uint32_t queue) const { return address(queue); }
  uint32_t node(uint32_t n) const { return address(QUEUE_COUNT + n); }
  // Sets `first` of a header or `next` of a node.
  void link(uint32_t from, uint32_t to) {
    words[(from - header(0)) / 4 + 1] = to;
  }

 private:
  uint32_t address(uint32_t block) const {
    return uint32_t(uintptr_t(&words[block * WORDS]));
  }
  std::vector<uint32_t> words;
};

TEST(WalkRingTest, EndsAtAnyQueueHeaderOrAfterTheStepLimit) {
  struct Case {
    const char* what;
    uint32_t lastNext;  // queue whose header the second node links to; 64: the first node
    uint32_t steps;
  } cases[] = {
      {"a still ring", 3, 2},
      {"the second node moved to queue 7", 7, 2},
      {"a cycle that meets no header", QUEUE_COUNT, MAX_STEPS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QueueMemory memory;
    memory.link(memory.header(3), memory.node(0));
    memory.link(memory.node(0), memory.node(1));
    memory.link(memory.node(1), c.lastNext < QUEUE_COUNT
                                    ? memory.header(c.lastNext)
                                    : memory.node(0));

    EXPECT_EQ(c.steps, WalkRing(memory.header(0), 3, MAX_STEPS));
  }
}

TEST(WalkRingTest, AnEmptyQueueTakesNoStep) {
  QueueMemory memory;
  EXPECT_TRUE(IsQueueEmpty(memory.header(5)));
  EXPECT_EQ(0u, WalkRing(memory.header(0), 5, MAX_STEPS));
  memory.link(memory.header(5), memory.node(2));
  EXPECT_FALSE(IsQueueEmpty(memory.header(5)));
}

}  // namespace
