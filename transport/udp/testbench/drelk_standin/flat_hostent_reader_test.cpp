#include "flat_hostent_reader.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A 512-byte request node whose data the transport sees at NODE_ADDRESS.
constexpr uint32_t NODE_ADDRESS = 0x00C30000;
// 512 bytes leaves room for every layout below while still letting cases point just past the end.
constexpr uint32_t NODE_SIZE = 512;

class FlatHostentReaderTest : public testing::Test {
 protected:
  FlatHostentReaderTest() : node(NODE_SIZE, 0) {}

  void put32(uint32_t offset, uint32_t value) {
    memcpy(&node[offset], &value, 4);
  }
  void put16(uint32_t offset, uint16_t value) {
    memcpy(&node[offset], &value, 2);
  }
  // Returns the offset just after the text's NUL, where the next item of a layout goes.
  uint32_t putText(uint32_t offset, const std::string& text) {
    memcpy(&node[offset], text.c_str(), text.size() + 1);
    return offset + uint32_t(text.size()) + 1;
  }

  // Lays an entry out from offset 8 as the transport does: head, name,
  // alias array, alias texts, address array, address bytes.
  void layOut(const std::string& name, const std::vector<std::string>& aliases,
              const std::vector<std::vector<uint8_t>>& addresses) {
    // 24 is where the head ends: h_name at 8, h_aliases at 12, h_addrtype at 16, h_length at 18,
    // h_addr_list at 20.
    uint32_t cursor = 24;
    put32(8, NODE_ADDRESS + cursor);
    cursor = putText(cursor, name);
    uint32_t aliasArray = cursor;
    put32(12, NODE_ADDRESS + aliasArray);
    // Room is reserved for one pointer per alias plus the closing 0 before any alias text is
    // written.
    cursor += 4 * uint32_t(aliases.size() + 1);
    for (size_t j = 0; j < aliases.size(); ++j) {
      put32(aliasArray + 4 * uint32_t(j), NODE_ADDRESS + cursor);
      cursor = putText(cursor, aliases[j]);
    }
    put32(aliasArray + 4 * uint32_t(aliases.size()), 0);
    put16(16, 2);
    // Every address gets the first address's length; with no addresses the length defaults to 4.
    put16(18, uint16_t(addresses.empty() ? 4 : addresses[0].size()));
    uint32_t addressArray = cursor;
    put32(20, NODE_ADDRESS + addressArray);
    cursor += 4 * uint32_t(addresses.size() + 1);
    for (size_t j = 0; j < addresses.size(); ++j) {
      put32(addressArray + 4 * uint32_t(j), NODE_ADDRESS + cursor);
      memcpy(&node[cursor], addresses[j].data(), addresses[j].size());
      cursor += uint32_t(addresses[j].size());
    }
    put32(addressArray + 4 * uint32_t(addresses.size()), 0);
  }

  bool read(HostEntry* entry) {
    return readFlatHostent(node.data(), NODE_SIZE, NODE_ADDRESS, entry);
  }

  std::vector<uint8_t> node;
};

// Sets each word by hand rather than through layOut, so the offsets that reader and transport
// share are checked on their own.
TEST_F(FlatHostentReaderTest, ReadsTheSmallestEntryAtItsDocumentedOffsets) {
  // Host "a", no alias, one address: name at 24, alias array at 26, address
  // array at 30, address bytes at 38 to 41.
  put32(8, NODE_ADDRESS + 24);
  put32(12, NODE_ADDRESS + 26);
  put16(16, 2);
  put16(18, 4);
  put32(20, NODE_ADDRESS + 30);
  putText(24, "a");
  put32(26, 0);
  put32(30, NODE_ADDRESS + 38);
  put32(34, 0);
  uint8_t address[] = {127, 0, 0, 1};
  memcpy(&node[38], address, 4);

  HostEntry entry;
  ASSERT_TRUE(read(&entry));
  EXPECT_EQ("a", entry.name);
  EXPECT_TRUE(entry.aliases.empty());
  EXPECT_EQ(2, entry.addressType);
  EXPECT_EQ(4, entry.addressLength);
  ASSERT_EQ(1u, entry.addresses.size());
  EXPECT_EQ(std::vector<uint8_t>(address, address + 4), entry.addresses[0]);
}

TEST_F(FlatHostentReaderTest, ReadsAliasesAndSeveralAddresses) {
  layOut("game-host", {"gh", "drelk.lan"}, {{10, 0, 0, 7}, {127, 0, 0, 1}});

  HostEntry entry;
  ASSERT_TRUE(read(&entry));
  EXPECT_EQ("game-host", entry.name);
  EXPECT_EQ((std::vector<std::string>{"gh", "drelk.lan"}), entry.aliases);
  ASSERT_EQ(2u, entry.addresses.size());
  EXPECT_EQ((std::vector<uint8_t>{10, 0, 0, 7}), entry.addresses[0]);
  EXPECT_EQ((std::vector<uint8_t>{127, 0, 0, 1}), entry.addresses[1]);
}

// Each case starts from a layout that reads, checked first, so the single word changed afterwards
// is what makes the read fail.
TEST_F(FlatHostentReaderTest, RefusesAnEntryThatReachesOutsideTheNode) {
  // Each case fills a stretch of the node, then sets one word.
  struct Case {
    const char* what;
    uint32_t fillFrom, fillBytes;
    uint8_t fill;
    uint32_t wordAt, word;
  } cases[] = {
      {"name before the node", 0, 0, 0, 8, NODE_ADDRESS - 1},
      {"name past the node", 0, 0, 0, 8, NODE_ADDRESS + NODE_SIZE},
      {"name without NUL in the node", 500, 12, 'x', 8, NODE_ADDRESS + 500},
      {"alias array without its 0", 400, 112, 0xAB, 12, NODE_ADDRESS + 400},
      {"alias text outside", 0, 0, 0, 26, 0x7FFF0000},
      {"address bytes past the end", 0, 0, 0, 36, NODE_ADDRESS + NODE_SIZE - 2},
      {"address array wrapping round", 0, 0, 0, 20, NODE_ADDRESS - 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::fill(node.begin(), node.end(), 0);
    // Name "b" at 24, alias array at 26 (alias "x" at 34), address array
    // at 36 (address bytes at 44).
    layOut("b", {"x"}, {{1, 2, 3, 4}});
    HostEntry entry;
    ASSERT_TRUE(read(&entry));
    memset(&node[c.fillFrom], c.fill, c.fillBytes);
    put32(c.wordAt, c.word);
    EXPECT_FALSE(read(&entry));
  }
}

TEST_F(FlatHostentReaderTest, ANodeTooSmallForTheHeadHoldsNoEntry) {
  HostEntry entry;
  // 23 bytes is one short of the head, which ends at offset 23 in the layout above.
  EXPECT_FALSE(readFlatHostent(node.data(), 23, NODE_ADDRESS, &entry));
}

}  // namespace
