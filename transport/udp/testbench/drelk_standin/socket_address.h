#ifndef NODVXD_SOCKET_ADDRESS_H
#define NODVXD_SOCKET_ADDRESS_H

#include <cstdint>
#include <string>

// An IPv4 socket address as the DOS game's socket calls and datagram
// headers carry it: 16 bytes, the family (16 bits, little-endian), the port
// and the address in network order, then 8 zero bytes.
struct SocketAddress {
  static constexpr uint16_t FAMILY_INET = 2;

  uint8_t bytes[16] = {};

  // `address` in network order, as inet_addr gives it.
  static SocketAddress ipv4(uint32_t address, uint16_t port);
  static SocketAddress of(const uint8_t* sixteenBytes);

  uint16_t family() const;
  uint16_t port() const;
  uint32_t address() const;  // network order
  // "127.0.0.1:5000"
  std::string text() const;
  bool operator==(const SocketAddress& other) const;
};

// "a.b.c.d" with four decimal parts 0 to 255, into an address in network
// order; false for anything else.
bool parseDottedAddress(const std::string& text, uint32_t* address);
// The dotted text of an address in network order.
std::string dottedAddress(uint32_t address);

#endif
