/*
 * Builds, reads and prints the 16-byte IPv4 socket address. The family sits little-endian in bytes
 * 0–1, the port big-endian in bytes 2–3, and the address bytes in bytes 4–7 as given; the last 8
 * bytes stay zero from the member initializer. The free functions convert between dotted text and
 * an address kept in network order.
 */
#include "socket_address.h"

#include <cstdlib>
#include <cstring>

SocketAddress SocketAddress::ipv4(uint32_t address, uint16_t port) {
  SocketAddress result;
  result.bytes[0] = FAMILY_INET & 0xFF;
  result.bytes[1] = FAMILY_INET >> 8;
  result.bytes[2] = uint8_t(port >> 8);
  result.bytes[3] = uint8_t(port);
  // memcpy copies the value in memory order, so a network-order address puts its first octet at
  // byte 4 on any host.
  memcpy(result.bytes + 4, &address, 4);
  return result;
}

SocketAddress SocketAddress::of(const uint8_t* sixteenBytes) {
  SocketAddress result;
  memcpy(result.bytes, sixteenBytes, sizeof(result.bytes));
  return result;
}

uint16_t SocketAddress::family() const {
  return uint16_t(bytes[0] | bytes[1] << 8);
}

uint16_t SocketAddress::port() const {
  // Port 5000 (0x1388) is stored as bytes[2] = 0x13 and bytes[3] = 0x88, and read back as 0x1388.
  return uint16_t(bytes[2] << 8 | bytes[3]);
}

uint32_t SocketAddress::address() const {
  uint32_t value;
  memcpy(&value, bytes + 4, 4);
  return value;
}

std::string SocketAddress::text() const {
  return dottedAddress(address()) + ":" + std::to_string(port());
}

bool SocketAddress::operator==(const SocketAddress& other) const {
  // All 16 bytes are compared, trailing ones included, so an address from `of` with nonzero
  // padding never equals the `ipv4` one.
  return memcmp(bytes, other.bytes, sizeof(bytes)) == 0;
}

bool parseDottedAddress(const std::string& text, uint32_t* address) {
  uint8_t parts[4];
  const char* cursor = text.c_str();
  for (int i = 0; i < 4; ++i) {
    // Requiring a digit first rejects empty parts and any sign or whitespace that strtoul would
    // otherwise skip.
    if (*cursor < '0' || *cursor > '9') {
      return false;
    }
    char* end = nullptr;
    unsigned long part = strtoul(cursor, &end, 10);
    // "1.2.3" fails at the third part, because its end is '\0' where a '.' is required; "0256"
    // fails the three-digit limit.
    if (part > 255 || end - cursor > 3 || *end != (i < 3 ? '.' : '\0')) {
      return false;
    }
    parts[i] = uint8_t(part);
    // Steps over the dot after each of the first three parts; after the fourth the cursor is not
    // used again.
    cursor = end + (i < 3);
  }
  memcpy(address, parts, 4);
  return true;
}

std::string dottedAddress(uint32_t address) {
  uint8_t parts[4];
  memcpy(parts, &address, 4);
  return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." +
         std::to_string(parts[2]) + "." + std::to_string(parts[3]);
}
