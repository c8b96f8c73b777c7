/*
 * Builds a whole PNG file in memory, then writes it in one go. Pixels become 8-bit RGB rows, each
 * led by a filter byte, and these rows are wrapped in a zlib stream of stored deflate blocks. That
 * stream sits in an IDAT chunk between IHDR and IEND, and each chunk carries its length, type and
 * a CRC-32 over type and data.
 */
#include "png_file.h"

#include <cstdio>

namespace {

typedef std::vector<uint8_t> Bytes;

// PNG numbers are stored most significant byte first, so 318 becomes 00 00 01 3E.
void putBigEndian(Bytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back((value >> shift) & 0xFF);
  }
}

uint32_t crc32(const uint8_t* bytes, size_t size) {
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < size; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) {
      // In this reflected CRC-32 step, 0 - 1 is all ones, so the polynomial is XORed in only when
      // the low bit is 1.
      crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
  }
  return ~crc;
}

void putChunk(Bytes& out, const char* type, const Bytes& data) {
  putBigEndian(out, static_cast<uint32_t>(data.size()));
  // The CRC covers the type and data but not the length, so those two are joined before hashing.
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  putBigEndian(out, crc32(typed.data(), typed.size()));
}

// A zlib stream of stored blocks.
Bytes zlibStored(const Bytes& raw) {
  // These two bytes mean deflate with a 32K window, and 0x7801 is 31 times 991, as the zlib header
  // check needs.
  Bytes out = {0x78, 0x01};
  size_t position = 0;
  // A do-while, so empty input still gets one final block of length zero.
  do {
    size_t length = raw.size() - position;
    // A stored block holds at most 65535 bytes, so 200000 bytes go out as 65535, 65535, 65535 and
    // 3395.
    if (length > 65535) {
      length = 65535;
    }
    bool last = position + length == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(length & 0xFF);
    out.push_back(length >> 8);
    out.push_back(~length & 0xFF);
    out.push_back((~length >> 8) & 0xFF);
    out.insert(out.end(), raw.begin() + position,
               raw.begin() + position + length);
    position += length;
  } while (position < raw.size());
  // The Adler-32 is taken over the uncompressed bytes and closes the zlib stream.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  putBigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height,
              const std::vector<uint32_t>& pixels) {
  Bytes header;
  putBigEndian(header, width);
  putBigEndian(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  Bytes raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      uint32_t pixel = pixels[y * width + x];
      raw.insert(raw.end(),
                 {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)});
    }
  }
  Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  putChunk(file, "IHDR", header);
  putChunk(file, "IDAT", zlibStored(raw));
  putChunk(file, "IEND", Bytes());
  FILE* out = fopen(path.c_str(), "wb");
  if (!out) {
    return false;
  }
  bool written = fwrite(file.data(), 1, file.size(), out) == file.size();
  // This is true only if every byte was written and the file also closed without error.
  return fclose(out) == 0 && written;
}
