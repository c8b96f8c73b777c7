/*
 * Tests that encode() puts each field at the offsets given in duel_message.h, that decode()
 * rejects any single changed byte and any wrong length, and that the state bodies have the listed
 * sizes and differ between the roles.
 */
#include "duel_message.h"

#include <gtest/gtest.h>

namespace {

TEST(DuelMessageTest, EncodesItsHeadAtTheDocumentedOffsets) {
  DuelMessage ack;
  ack.type = DuelMessage::ACK;
  ack.role = DuelMessage::ROLE_JOIN;
  ack.sequence = 0x01020304;
  ack.body = {0xAA, 0xBB, 0xCC, 0xDD};
  std::vector<uint8_t> bytes = ack.encode();
  // 20 head bytes plus the 4-byte body.
  ASSERT_EQ(24u, bytes.size());
  std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 16);
  // The sequence 0x01020304 is written as 4,3,2,1, which shows the little-endian order; ACK is
  // type 4, ROLE_JOIN is 2, and the body length is 4.
  EXPECT_EQ((std::vector<uint8_t>{'D', 'R', 'L', 'K', 4, 2, 0, 0, 4, 3, 2, 1,
                                  4, 0, 0, 0}),
            head);
  uint32_t checksum = bytes[16] | bytes[17] << 8 | bytes[18] << 16 |
                      uint32_t(bytes[19]) << 24;
  EXPECT_EQ(ack.checksum(), checksum);
  EXPECT_EQ((std::vector<uint8_t>{0xAA, 0xBB, 0xCC, 0xDD}),
            std::vector<uint8_t>(bytes.begin() + 20, bytes.end()));

  DuelMessage back;
  ASSERT_TRUE(DuelMessage::decode(bytes, &back));
  EXPECT_EQ(ack.type, back.type);
  EXPECT_EQ(ack.role, back.role);
  EXPECT_EQ(ack.sequence, back.sequence);
  EXPECT_EQ(ack.body, back.body);
  // 0x01020304 in decimal is 16909060.
  EXPECT_EQ("ACK #16909060", back.name());
}

TEST(DuelMessageTest, AnyChangedByteOrLengthIsCaught) {
  DuelMessage state;
  state.type = DuelMessage::STATE;
  state.role = DuelMessage::ROLE_HOST;
  state.sequence = 3;
  state.body = DuelMessage::state(DuelMessage::ROLE_HOST, 3);
  std::vector<uint8_t> bytes = state.encode();
  DuelMessage decoded;
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::vector<uint8_t> spoilt = bytes;
    // The bit is flipped at every offset: a changed magic, padding or length byte fails its own
    // check, a changed type, role, sequence or body byte fails the checksum, and a changed
    // checksum byte no longer matches.
    spoilt[i] ^= 0x10;
    EXPECT_FALSE(DuelMessage::decode(spoilt, &decoded)) << "byte " << i;
  }
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(DuelMessage::decode(longer, &decoded));
  // 19 bytes is one short of the 20-byte head.
  EXPECT_FALSE(DuelMessage::decode(std::vector<uint8_t>(bytes.begin(),
                                                        bytes.begin() + 19),
                                   &decoded));
}

TEST(DuelMessageTest, EachRoleAndStateHasItsOwnGameState) {
  for (uint32_t sequence = 1; sequence <= DuelMessage::STATE_COUNT; ++sequence) {
    std::vector<uint8_t> host = DuelMessage::state(DuelMessage::ROLE_HOST, sequence);
    EXPECT_EQ(DuelMessage::STATE_SIZES[sequence - 1], host.size());
    EXPECT_NE(host, DuelMessage::state(DuelMessage::ROLE_JOIN, sequence));
  }
  EXPECT_EQ(1400u, DuelMessage::state(DuelMessage::ROLE_JOIN, 3).size());
  // Sequence 6 is past STATE_COUNT, so its body is empty.
  EXPECT_TRUE(DuelMessage::state(DuelMessage::ROLE_JOIN, 6).empty());
}

}  // namespace
