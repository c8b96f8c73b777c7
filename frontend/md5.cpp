/*
 * Computes RFC 1321 MD5 digests. md5Digest pads the text into 64-byte blocks, and processBlock
 * folds each block into four shared state words over four passes of sixteen steps. md5Hex prints
 * those words as hexadecimal. The sine table is built on the first digest only, while the state is
 * reset on every call, so a result must be read before the next call.
 */
#include "md5.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The running A, B, C, D state; md5Digest resets it and returns its address.
uint32_t digestWords[4];

// T[1..64] of RFC 1321, built at the first digest.
uint32_t* sineTable = nullptr;

// Entry i holds the integer part of |sin(i + 1)| times 2^32, which is the RFC's T[i+1].
uint32_t* buildSineTable() {
  static uint32_t table[64];
  for (int i = 0; i < 64; ++i)
    table[i] = static_cast<uint32_t>(std::fabs(std::sin(i + 1.0)) *
                                     std::pow(2.0, 32));
  return table;
}

uint32_t passF(uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); }
uint32_t passG(uint32_t x, uint32_t y, uint32_t z) { return (x & z) | (y & ~z); }
uint32_t passH(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
uint32_t passI(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

typedef uint32_t (*AuxiliaryFunction)(uint32_t, uint32_t, uint32_t);
const AuxiliaryFunction kFunctions[4] = {passF, passG, passH, passI};

// Step j of a pass takes message word (k * j + o) mod 16.
const int kWordIndex[4][2] = {{1, 0}, {5, 1}, {3, 5}, {7, 0}};

const int kRotations[4][4] = {
    {7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Bits must be 1 to 31, since a shift by 32 is undefined; the rotation table only uses 4 to 23.
uint32_t rotateLeft(uint32_t value, int bits) {
  return (value << bits) | (value >> (32 - bits));
}

// The cast on the last byte keeps the 24-bit shift out of signed int.
uint32_t littleEndianWord(const unsigned char* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
         static_cast<uint32_t>(bytes[3]) << 24;
}

void processBlock(const unsigned char* block) {
  uint32_t words[16];
  for (int i = 0; i < 16; ++i)
    words[i] = littleEndianWord(block + 4 * i);
  uint32_t a = digestWords[0], b = digestWords[1], c = digestWords[2],
           d = digestWords[3];
  for (int pass = 0; pass < 4; ++pass) {
    for (int step = 0; step < 16; ++step) {
      int index = (kWordIndex[pass][0] * step + kWordIndex[pass][1]) % 16;
      uint32_t sum = a + kFunctions[pass](b, c, d) + words[index] +
                     sineTable[16 * pass + step];
      uint32_t next = b + rotateLeft(sum, kRotations[pass][step % 4]);
      // Renaming the four words after each step makes every step update the word that was A.
      a = d;
      d = c;
      c = b;
      b = next;
    }
  }
  digestWords[0] += a;
  digestWords[1] += b;
  digestWords[2] += c;
  digestWords[3] += d;
}

}  // namespace

uint32_t* md5Digest(std::string text) {
  if (!sineTable)
    sineTable = buildSineTable();
  digestWords[0] = 0x67452301;
  digestWords[1] = 0xefcdab89;
  digestWords[2] = 0x98badcfe;
  digestWords[3] = 0x10325476;

  // The text, 0x80, zeros, and the bit count in the last 8 bytes.
  size_t length = text.size();
  // Leaves room for the text, the 0x80 byte and 8 length bytes: 55 bytes give (63 / 64) + 1 = 1
  // block, and 56 bytes give 64 / 64 + 1 = 2.
  size_t blocks = (length + 8) / 64 + 1;
  std::vector<unsigned char> message(blocks * 64, 0);
  text.copy(reinterpret_cast<char*>(message.data()), length);
  message[length] = 0x80;
  uint32_t bits = static_cast<uint32_t>(length * 8);
  // Only the low four length bytes are written, least significant first; the upper four stay zero.
  for (int i = 0; i < 4; ++i)
    message[blocks * 64 - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));

  for (size_t i = 0; i < blocks; ++i)
    processBlock(message.data() + 64 * i);
  return digestWords;
}

// Prints each word's bytes low first: 0xd98c1dd4 from the empty text gives d41d8cd9.
std::string md5Hex(std::string text) {
  const uint32_t* words = md5Digest(std::move(text));
  std::string hex;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%02x%02x%02x%02x", words[i] & 0xff,
                  words[i] >> 8 & 0xff, words[i] >> 16 & 0xff, words[i] >> 24);
    hex += part;
  }
  return hex;
}
