/*
 * Checks md5Hex against the RFC 1321 test suite and against the system's md5sum for every length
 * up to 200 bytes, zero and high bytes included. It also checks that md5Digest returns one shared
 * array that each call overwrites.
 */
#include "md5.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// The digest of the machine's own md5sum, for comparison.
std::string md5sum(const std::string& text) {
  char name[] = "/tmp/md5-test.XXXXXX";
  int fd = mkstemp(name);
  // A failed write yields a message instead of a digest, so the comparison fails and names the
  // file.
  if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    return "cannot write " + std::string(name);
  close(fd);
  FILE* pipe = popen(("md5sum " + std::string(name)).c_str(), "r");
  char hex[33] = {0};
  // md5sum prints the 32 digits first; a missing or short reply gives an empty string.
  if (!pipe || std::fread(hex, 1, 32, pipe) != 32)
    hex[0] = 0;
  if (pipe)
    pclose(pipe);
  unlink(name);
  return hex;
}

}  // namespace

TEST(Md5Test, Rfc1321TestSuite) {
  struct Case { std::string text, digest; } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"1234567890123456789012345678901234567890"
       "1234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.digest, md5Hex(c.text)) << c.text;
}

// Every length from 0 to 200 bytes crosses the padding cases (55, 56, 63, 64
// and their counterparts in later blocks); the text holds zero bytes and
// bytes above 0x7f.
TEST(Md5Test, AgreesWithMd5sumAcrossBlockBoundaries) {
  std::string text;
  for (size_t length = 0; length <= 200; ++length) {
    std::string hex = md5Hex(text);
    ASSERT_EQ(md5sum(text), hex) << "length " << length;
    // Lengths divisible by 3 add a zero byte; the others add length * 37 cut to a byte, so length
    // 4 adds 148.
    text += static_cast<char>(length % 3 == 0 ? 0 : length * 37);
  }
}

TEST(Md5Test, ZeroBytesAreDigestedWhole) {
  // The constructor with a count keeps the bytes after the zero, so this digest must differ from
  // the one for "gba/a".
  std::string withZero("gba/a\0b.gba", 11);
  EXPECT_NE(md5Hex("gba/a"), md5Hex(withZero));
  EXPECT_EQ(md5sum(withZero), md5Hex(withZero));
  EXPECT_EQ(md5sum(std::string(64, '\0')), md5Hex(std::string(64, '\0')));
}

TEST(Md5Test, OneSharedResultOverwrittenByEveryCall) {
  uint32_t* first = md5Digest("");
  // d41d8cd9... read as little-endian words.
  EXPECT_EQ(0xd98c1dd4u, first[0]);
  EXPECT_EQ(0x7e42f8ecu, first[3]);
  uint32_t* second = md5Digest("abc");
  EXPECT_EQ(first, second);
  EXPECT_EQ(0x98500190u, first[0]);  // 90015098...
}
