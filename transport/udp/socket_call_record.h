#ifndef DRELKUDP_SOCKET_CALL_RECORD_H
#define DRELKUDP_SOCKET_CALL_RECORD_H

#include <cstdint>
#include <cstring>

// Bytes of the request node in which the DOS game writes its socket calls
// (the node itself comes from the 512-byte pool).
constexpr uint32_t REQUEST_BUFFER_SIZE = 500;

// Operation codes of a socket-call request.
enum SocketCallOpcode : int16_t {
  SOCKCALL_BIND = 4,
  SOCKCALL_GETHOSTBYNAME = 5,
  SOCKCALL_GETHOSTNAME = 6,
  SOCKCALL_GETHOSTBYADDR = 7,
  SOCKCALL_CLOSESOCKET = 8,
  SOCKCALL_SOCKET = 9,
  SOCKCALL_IOCTLSOCKET = 12,
  SOCKCALL_GETSOCKNAME = 13,
  SOCKCALL_FLUSH = 14,
  SOCKCALL_SETSOCKOPT = 15,
  SOCKCALL_GETLASTERROR = 16,
  SOCKCALL_INET_ADDR = 17,
};

// The data of a request node, shared with the DOS game: little-endian words
// at fixed offsets, packed and unaligned. The fields overlap (a text from
// offset 6 runs over `result`, a host entry from offset 8 over everything
// after it), so an operation reads what it needs before it writes results.
// The view knows the node's size: a word that would reach past it reads as 0
// and is not written, and at() gives null for such a range.
class SocketCallRecord {
 public:
  static constexpr uint32_t DONE = 0;           // 16 bits
  static constexpr uint32_t AUX_WORD = 2;       // 16 bits
  static constexpr uint32_t OPCODE = 4;         // 16 bits, signed
  static constexpr uint32_t FIRST_ARG = 6;      // or a NUL-terminated text
  static constexpr uint32_t RESULT = 8;         // or a FlatHostent
  static constexpr uint32_t SECOND_ARG = 10;
  static constexpr uint32_t LENGTH_WORD = 12;
  static constexpr uint32_t THIRD_ARG = 14;     // or address bytes
  static constexpr uint32_t OUTPUT = 16;        // output buffer
  static constexpr uint32_t OPTION_LENGTH = 18;
  static constexpr uint32_t OPTION_VALUE = 22;

  SocketCallRecord(uint8_t* data, uint32_t size) : data(data), size(size) {}

  uint16_t done() const { return read16(DONE); }
  uint16_t auxWord() const { return read16(AUX_WORD); }
  int16_t opcode() const { return int16_t(read16(OPCODE)); }
  uint32_t firstArg() const { return read32(FIRST_ARG); }
  uint32_t result() const { return read32(RESULT); }
  uint32_t secondArg() const { return read32(SECOND_ARG); }
  uint32_t lengthWord() const { return read32(LENGTH_WORD); }
  uint32_t thirdArg() const { return read32(THIRD_ARG); }
  uint32_t optionLength() const { return read32(OPTION_LENGTH); }

  void setDone(uint16_t value) { write16(DONE, value); }
  void setAuxWord(uint16_t value) { write16(AUX_WORD, value); }
  void setOpcode(int16_t value) { write16(OPCODE, uint16_t(value)); }
  void setFirstArg(uint32_t value) { write32(FIRST_ARG, value); }
  // The 16 bits at FIRST_ARG alone, which an unknown opcode clears.
  void setFirstArgLow(uint16_t value) { write16(FIRST_ARG, value); }
  void setResult(uint32_t value) { write32(RESULT, value); }
  void setSecondArg(uint32_t value) { write32(SECOND_ARG, value); }
  void setLengthWord(uint32_t value) { write32(LENGTH_WORD, value); }
  void setThirdArg(uint32_t value) { write32(THIRD_ARG, value); }
  void setOptionLength(uint32_t value) { write32(OPTION_LENGTH, value); }

  // `bytes` bytes from `offset`; null unless they lie inside the node.
  uint8_t* at(uint32_t offset, uint32_t bytes) const {
    return offset <= size && bytes <= size - offset ? data + offset : nullptr;
  }
  // The NUL-terminated text from `offset`; null when the node holds no NUL
  // after it.
  const char* text(uint32_t offset) const {
    if (offset >= size || !memchr(data + offset, 0, size - offset)) {
      return nullptr;
    }
    return reinterpret_cast<const char*>(data + offset);
  }
  // Bytes of the node from `offset` to its end; 0 past the end.
  uint32_t roomFrom(uint32_t offset) const {
    return offset < size ? size - offset : 0;
  }

  uint8_t* bytes() const { return data; }
  uint32_t bytesSize() const { return size; }

 private:
  uint16_t read16(uint32_t offset) const {
    uint16_t value = 0;
    if (const uint8_t* p = at(offset, 2)) memcpy(&value, p, 2);
    return value;
  }
  uint32_t read32(uint32_t offset) const {
    uint32_t value = 0;
    if (const uint8_t* p = at(offset, 4)) memcpy(&value, p, 4);
    return value;
  }
  void write16(uint32_t offset, uint16_t value) {
    if (uint8_t* p = at(offset, 2)) memcpy(p, &value, 2);
  }
  void write32(uint32_t offset, uint32_t value) {
    if (uint8_t* p = at(offset, 4)) memcpy(p, &value, 4);
  }

  uint8_t* data;
  uint32_t size;
};

#endif
