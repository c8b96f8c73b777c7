#ifndef NODVXD_DUEL_MESSAGE_H
#define NODVXD_DUEL_MESSAGE_H

#include <cstdint>
#include <string>
#include <vector>

// A datagram of the stand-in game's two-player session. Little-endian:
//
//   0  4  magic "DRLK"
//   4  1  type (HELLO, WELCOME, STATE, ACK, BYE)
//   5  1  role of the sender (ROLE_HOST, ROLE_JOIN)
//   6  2  0
//   8  4  sequence number (a STATE's, and the ACK that answers it)
//  12  4  body length
//  16  4  checksum: FNV-1a over bytes 0 to 15 and the body
//  20     body: a STATE's game state; an ACK's is the checksum of the STATE
//         it answers
struct DuelMessage {
  enum Type : uint8_t { HELLO = 1, WELCOME, STATE, ACK, BYE };
  static constexpr uint8_t ROLE_HOST = 1;
  static constexpr uint8_t ROLE_JOIN = 2;
  static constexpr uint32_t HEAD_BYTES = 20;

  uint8_t type = 0;
  uint8_t role = 0;
  uint32_t sequence = 0;
  std::vector<uint8_t> body;

  std::vector<uint8_t> encode() const;
  // False for bytes that are no whole message: a wrong magic, length or
  // checksum.
  static bool decode(const std::vector<uint8_t>& bytes, DuelMessage* message);
  // The checksum that encode() writes.
  uint32_t checksum() const;

  // The game state that a role sends as STATE `sequence`: its own size
  // (STATE_SIZES) and bytes.
  static std::vector<uint8_t> state(uint8_t role, uint32_t sequence);
  static constexpr uint32_t STATE_COUNT = 5;
  static constexpr uint32_t STATE_SIZES[STATE_COUNT] = {48, 200, 1400, 700, 96};

  // "STATE #3"
  std::string name() const;
};

#endif
