// The flat host entry on host entries built by hand, laid out in a
// request node's 512 bytes from offset 8 and read back as the DOS game
// reads it.
#include "flatten_hostent.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flat_hostent_reader.h"

namespace {

constexpr uint32_t NODE_BYTES = 512;
constexpr uint32_t ENTRY_OFFSET = 8;
constexpr uint32_t ROOM = NODE_BYTES - ENTRY_OFFSET;  // 504
constexpr uint8_t UNTOUCHED = 0xCC;

// A host entry built from texts and addresses, as Winsock would give it.
class HandBuiltEntry {
 public:
  HandBuiltEntry(std::string name, std::vector<std::string> aliases,
                 std::vector<std::vector<uint8_t>> addresses, uint16_t length = 4)
      : name(std::move(name)), aliases(std::move(aliases)),
        addresses(std::move(addresses)) {
    // The lists point into the texts and addresses held here.
    for (std::string& alias : this->aliases) {
      aliasList.push_back(&alias[0]);
    }
    aliasList.push_back(nullptr);
    for (std::vector<uint8_t>& address : this->addresses) {
      addressList.push_back(reinterpret_cast<char*>(address.data()));
    }
    addressList.push_back(nullptr);
    entry.h_name = &this->name[0];
    entry.h_aliases = aliasList.data();
    entry.h_addrtype = AF_INET;
    entry.h_length = short(length);
    entry.h_addr_list = addressList.data();
  }
  HandBuiltEntry(const HandBuiltEntry&) = delete;
  HandBuiltEntry& operator=(const HandBuiltEntry&) = delete;

  std::string name;
  std::vector<std::string> aliases;
  std::vector<std::vector<uint8_t>> addresses;
  std::vector<char*> aliasList;
  std::vector<char*> addressList;
  hostent entry = {};
};

std::vector<uint8_t> Address(uint32_t n) {
  return {10, uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
}

std::vector<std::vector<uint8_t>> Addresses(uint32_t count) {
  std::vector<std::vector<uint8_t>> list;
  for (uint32_t n = 1; n <= count; ++n) {
    list.push_back(Address(n));
  }
  return list;
}

// A request node's bytes, UNTOUCHED everywhere, and a flat entry laid out
// in it from offset 8.
struct Node {
  explicit Node(const hostent& entry) {
    memset(bytes, UNTOUCHED, sizeof(bytes));
    result = FlattenHostent(bytes + ENTRY_OFFSET, ROOM, entry);
  }
  uint32_t address(uint32_t offset) const { return uint32_t(uintptr_t(bytes + offset)); }
  uint32_t word(uint32_t offset) const {
    uint32_t value;
    memcpy(&value, bytes + offset, 4);
    return value;
  }
  uint16_t half(uint32_t offset) const {
    uint16_t value;
    memcpy(&value, bytes + offset, 2);
    return value;
  }
  // The offset after the last byte written.
  uint32_t end() const {
    uint32_t end = sizeof(bytes);
    while (end > 0 && bytes[end - 1] == UNTOUCHED) {
      --end;
    }
    return end;
  }
  bool read(HostEntry* entry) const {
    return readFlatHostent(bytes, NODE_BYTES, address(0), entry);
  }

  uint8_t bytes[NODE_BYTES + 64];  // and a margin past the node
  int result;
};

TEST(FlattenHostentTest, ANameWithOneAddressLiesAtTheRecordOffsetsTheGameExpects) {
  HandBuiltEntry host("a", {}, {{192, 168, 7, 9}});
  Node node(host.entry);

  EXPECT_EQ(1, node.result);
  EXPECT_EQ(node.address(24), node.word(8));  // h_name
  EXPECT_EQ(0, memcmp(node.bytes + 24, "a", 2));
  EXPECT_EQ(node.address(26), node.word(12));  // h_aliases
  EXPECT_EQ(0u, node.word(26));
  EXPECT_EQ(AF_INET, node.half(16));  // h_addrtype
  EXPECT_EQ(4, node.half(18));        // h_length
  EXPECT_EQ(node.address(30), node.word(20));  // h_addr_list
  EXPECT_EQ(node.address(38), node.word(30));
  EXPECT_EQ(0u, node.word(34));
  EXPECT_EQ(std::vector<uint8_t>({192, 168, 7, 9}),
            std::vector<uint8_t>(node.bytes + 38, node.bytes + 42));
  EXPECT_EQ(42u, node.end());
  for (uint32_t offset = 0; offset < 8; ++offset) {
    EXPECT_EQ(UNTOUCHED, node.bytes[offset]);
  }
}

TEST(FlattenHostentTest, EveryPartFollowsTheLastWithoutGaps) {
  HandBuiltEntry host("host.example", {"one", "second"}, Addresses(3));
  Node node(host.entry);

  EXPECT_EQ(3, node.result);
  HostEntry read;
  ASSERT_TRUE(node.read(&read));
  EXPECT_EQ(host.name, read.name);
  EXPECT_EQ(host.aliases, read.aliases);
  EXPECT_EQ(AF_INET, read.addressType);
  EXPECT_EQ(4, read.addressLength);
  EXPECT_EQ(host.addresses, read.addresses);
  // Head 16, name 13, aliases 12 + 4 + 7, addresses 16 + 12.
  EXPECT_EQ(ENTRY_OFFSET + 16 + 13 + 12 + 4 + 7 + 16 + 12, node.end());
  EXPECT_EQ(node.address(24 + 13), node.word(12));
  EXPECT_EQ(node.address(24 + 13 + 12), node.word(24 + 13));
}

// From offset 8 the node offers 504 bytes; an entry that needs more loses
// aliases from the end, then addresses from the end, one address staying.
TEST(FlattenHostentTest, AnEntryTooLargeForTheNodeIsCutToFit) {
  std::string name100(100, 'n');
  std::string alias100(100, 'a');
  struct Case {
    const char* what;
    HandBuiltEntry host;
    int addresses;  // -1: nothing written
    size_t aliases;
  } cases[] = {
      // Head 16, name 101, aliases 4 x 4 + 3 x 101, one address 8 + 4: 448.
      {"whole", {name100, {alias100, alias100, alias100}, Addresses(1)}, 1, 3},
      // With a fourth alias 553: it goes.
      {"the last alias dropped",
       {name100, {alias100, alias100, alias100, alias100}, Addresses(1)}, 1, 3},
      // Without the alias 16 + 101 + 4 + 4 x 48 + 4 x 47 = 501 for 47
      // addresses; 48 would need 509.
      {"addresses dropped after every alias",
       {name100, {alias100}, Addresses(60)}, 47, 0},
      // 16 + 471 + 4 + 8 + 4 = 503 for the name and one address.
      {"one address stays", {std::string(470, 'n'), {"x"}, Addresses(5)}, 1, 0},
      // 16 + 481 + 4 + 8 + 4 = 513.
      {"not even the name and one address",
       {std::string(480, 'n'), {}, Addresses(1)}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node node(c.host.entry);

    EXPECT_EQ(c.addresses, node.result);
    EXPECT_LE(node.end(), NODE_BYTES);
    if (c.addresses < 0) {
      EXPECT_EQ(0u, node.end());
      continue;
    }
    HostEntry read;
    ASSERT_TRUE(node.read(&read));
    EXPECT_EQ(c.host.name, read.name);
    EXPECT_EQ(std::vector<std::string>(c.host.aliases.begin(),
                                       c.host.aliases.begin() + c.aliases),
              read.aliases);
    EXPECT_EQ(std::vector<std::vector<uint8_t>>(
                  c.host.addresses.begin(), c.host.addresses.begin() + c.addresses),
              read.addresses);
  }
}

TEST(FlattenHostentTest, AnEntryThatFillsTheNodeExactlyIsWhole) {
  // Head 16, name 466, alias array 8 and "a" 2, one address 8 + 4: 504.
  HandBuiltEntry host(std::string(465, 'n'), {"a"}, Addresses(1));
  Node node(host.entry);

  EXPECT_EQ(1, node.result);
  EXPECT_EQ(NODE_BYTES, node.end());
  HostEntry read;
  ASSERT_TRUE(node.read(&read));
  EXPECT_EQ(host.aliases, read.aliases);
}

}  // namespace
