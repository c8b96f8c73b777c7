/*
 * Encodes, decodes and names the duel's datagrams and builds the fixed game states they carry.
 * head() writes bytes 0 to 15 for both encode() and checksum(), so the checksum covers exactly the
 * head bytes that are sent. decode() checks the magic and the length, rebuilds the message, then
 * recomputes the checksum and compares it with bytes 16 to 19. state() derives each body from the
 * role, the sequence and the byte index alone, so a receiver can rebuild the expected bytes for
 * itself.
 */
#include "duel_message.h"

#include <cstring>

// This out-of-class definition of the static constexpr array is needed before C++17, because
// state() indexes it.
constexpr uint32_t DuelMessage::STATE_SIZES[];

namespace {

constexpr uint8_t MAGIC[4] = {'D', 'R', 'L', 'K'};

uint32_t fnv1a(uint32_t hash, const uint8_t* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    // This is one step of 32-bit FNV-1a: xor the byte into the hash, then multiply by the FNV
    // prime, wrapping modulo 2^32.
    hash = (hash ^ bytes[i]) * 16777619u;
  }
  return hash;
}

// Writes the value in the machine's byte order, which on x86 Windows is the little-endian order
// the layout needs; memcpy allows offsets that are not aligned.
void put32(uint8_t* at, uint32_t value) { memcpy(at, &value, 4); }

uint32_t get32(const uint8_t* at) {
  uint32_t value;
  memcpy(&value, at, 4);
  return value;
}

// Bytes 0 to 15 of the head.
void head(const DuelMessage& message, uint8_t* bytes) {
  memcpy(bytes, MAGIC, 4);
  bytes[4] = message.type;
  bytes[5] = message.role;
  bytes[6] = bytes[7] = 0;
  put32(bytes + 8, message.sequence);
  put32(bytes + 12, uint32_t(message.body.size()));
}

}  // namespace

uint32_t DuelMessage::checksum() const {
  uint8_t bytes[16];
  head(*this, bytes);
  return fnv1a(fnv1a(2166136261u, bytes, 16), body.data(), body.size());
}

std::vector<uint8_t> DuelMessage::encode() const {
  std::vector<uint8_t> bytes(HEAD_BYTES + body.size());
  head(*this, bytes.data());
  put32(&bytes[16], checksum());
  if (!body.empty()) {
    memcpy(&bytes[HEAD_BYTES], body.data(), body.size());
  }
  return bytes;
}

bool DuelMessage::decode(const std::vector<uint8_t>& bytes,
                         DuelMessage* message) {
  // The length word must equal exactly the bytes after the head, so one trailing byte or a cut-off
  // body fails here, before any field is read.
  if (bytes.size() < HEAD_BYTES || memcmp(bytes.data(), MAGIC, 4) != 0 ||
      get32(&bytes[12]) != bytes.size() - HEAD_BYTES) {
    return false;
  }
  DuelMessage decoded;
  decoded.type = bytes[4];
  decoded.role = bytes[5];
  decoded.sequence = get32(&bytes[8]);
  decoded.body.assign(bytes.begin() + HEAD_BYTES, bytes.end());
  // head() always writes the padding bytes as zero, so non-zero padding would not change the
  // recomputed checksum; the padding therefore has to be checked on its own.
  if (bytes[6] != 0 || bytes[7] != 0 || decoded.checksum() != get32(&bytes[16])) {
    return false;
  }
  *message = decoded;
  return true;
}

std::vector<uint8_t> DuelMessage::state(uint8_t role, uint32_t sequence) {
  // Any sequence outside 1 to STATE_COUNT gives an empty body.
  uint32_t size = sequence >= 1 && sequence <= STATE_COUNT
                      ? STATE_SIZES[sequence - 1]
                      : 0;
  std::vector<uint8_t> bytes(size);
  for (uint32_t i = 0; i < size; ++i) {
    // For example, role 1 and sequence 3 give 188 at i = 0; at i = 128 they give 101 + 87 + 1408 +
    // 1 = 1597, which modulo 256 is 61.
    bytes[i] = uint8_t(role * 101 + sequence * 29 + i * 11 + (i >> 7));
  }
  return bytes;
}

std::string DuelMessage::name() const {
  static const char* const names[] = {"?", "HELLO", "WELCOME", "STATE", "ACK", "BYE"};
  // Types count up from HELLO = 1, so each type indexes its own name; type 0 or any type past BYE
  // shows as "?".
  return std::string(type <= BYE ? names[type] : names[0]) + " #" +
         std::to_string(sequence);
}
