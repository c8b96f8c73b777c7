/*
 * Plays the socket layer that a DOS game carries, on the game's side of the simulated device.
 * call() takes the request node, clears it, lets each wrapper write its opcode and arguments,
 * queues it and waits for the reply, while `why` keeps the reason for the last unanswered call.
 * The typed wrappers then read results and output fields back out of the record. Datagrams are
 * built and checked in local buffers of LARGEST_NODE bytes, and slotOf finds a socket's slot by
 * reading the socket table node straight from the transport's memory.
 */
#include "simulated_game_sockets.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "datagram_header.h"
#include "queue_node.h"
#include "queue_numbers.h"
#include "socket_table.h"

namespace {

// Both the send and receive buffers are this size, so a payload may be at most LARGEST_NODE minus
// DATAGRAM_PAYLOAD_OFFSET bytes; the tests' 32-byte offset gives 2016.
constexpr uint32_t LARGEST_NODE = 2048;
// A receive only yields between looks for its first milliseconds, as a game
// polling in its main loop would, then sleeps a millisecond between looks.
constexpr DWORD YIELDING_MS = 5;
// What the game leaves in `result` of a flush, to see that it stays.
constexpr uint32_t FLUSH_MARK = 0x464C5348;

// Writes the text with its NUL from the first argument offset; false when it does not fit, so
// call() queues nothing.
bool putText(SocketCallRecord& record, const std::string& text) {
  uint8_t* at = record.at(SocketCallRecord::FIRST_ARG, uint32_t(text.size()) + 1);
  if (!at) {
    return false;
  }
  memcpy(at, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace

SocketCallRecord SimulatedGameSockets::unanswered(const std::string& reason) {
  why = reason;
  // A record without bytes is how every caller recognises an unanswered call.
  return SocketCallRecord(nullptr, 0);
}

SocketCallRecord SimulatedGameSockets::call(
    int16_t opcode, const std::function<bool(SocketCallRecord&)>& fill) {
  uint16_t capacity = 0;
  uint8_t* data = game.takeRequestNode(&capacity);
  uint16_t length = 0;
  // When an earlier call timed out, its late reply holds the node in the reply queue; a wait of 0
  // takes it back so this call can go on.
  if (!data && game.waitForReply(0, &length)) {
    data = game.takeRequestNode(&capacity);  // a late reply, taken back
  }
  if (!data) {
    return unanswered(game.deviceOpen() ? "the request node is not idle"
                                        : "the device is closed");
  }
  // The whole node is cleared, so arguments or text left by an earlier call cannot show through in
  // this one.
  memset(data, 0, capacity);
  SocketCallRecord record(data, capacity);
  record.setOpcode(opcode);
  if (!fill(record)) {
    return unanswered("the arguments do not fit the request node");
  }
  // The queued length never exceeds REQUEST_BUFFER_SIZE, even when the node is larger.
  if (!game.queueRequest(std::min(capacity, uint16_t(REQUEST_BUFFER_SIZE)))) {
    return unanswered("the request could not be queued");
  }
  if (!game.waitForReply(replyWaitMs, &length)) {
    return unanswered(game.deviceOpen() ? "no reply in " +
                                              std::to_string(replyWaitMs) +
                                              " ms"
                                        : "the device is closed");
  }
  // The transport marks a reply by setting the done word to 1 and clearing the opcode; requests
  // arrive with done 0.
  if (record.done() != 1 || record.opcode() != 0) {
    return unanswered("the reply is not marked done");
  }
  // `why` is cleared only here, so failure() stays empty after an answered call.
  why.clear();
  return record;
}

std::optional<uint32_t> SimulatedGameSockets::resultOf(
    const SocketCallRecord& reply) const {
  if (!reply.bytes()) {
    return std::nullopt;
  }
  return reply.result();
}

std::optional<uint32_t> SimulatedGameSockets::socket(uint32_t family,
                                                     uint32_t type,
                                                     uint32_t protocol) {
  return resultOf(call(SOCKCALL_SOCKET, [&](SocketCallRecord& r) {
    r.setFirstArg(family);
    r.setSecondArg(type);
    r.setThirdArg(protocol);
    return true;
  }));
}

std::optional<uint32_t> SimulatedGameSockets::ioctlsocket(uint32_t socket,
                                                          uint32_t command,
                                                          uint32_t* argument) {
  SocketCallRecord reply = call(SOCKCALL_IOCTLSOCKET, [&](SocketCallRecord& r) {
    r.setFirstArg(socket);
    r.setSecondArg(command);
    r.setThirdArg(*argument);
    return true;
  });
  // The argument is updated only when the call was answered; otherwise it keeps its input value.
  if (reply.bytes()) {
    *argument = reply.thirdArg();
  }
  return resultOf(reply);
}

std::optional<uint32_t> SimulatedGameSockets::bind(
    uint32_t socket, const SocketAddress& address) {
  return resultOf(call(SOCKCALL_BIND, [&](SocketCallRecord& r) {
    // The address goes in from the third argument's offset and its length in the second; when it
    // does not fit, nothing is queued.
    uint8_t* at = r.at(SocketCallRecord::THIRD_ARG, sizeof(address.bytes));
    if (!at) {
      return false;
    }
    r.setFirstArg(socket);
    r.setSecondArg(sizeof(address.bytes));
    memcpy(at, address.bytes, sizeof(address.bytes));
    return true;
  }));
}

std::optional<uint32_t> SimulatedGameSockets::getsockname(
    uint32_t socket, SocketAddress* address) {
  SocketCallRecord reply = call(SOCKCALL_GETSOCKNAME, [&](SocketCallRecord& r) {
    r.setFirstArg(socket);
    // The length word tells the transport how much room the output has.
    r.setLengthWord(sizeof(address->bytes));
    return true;
  });
  *address = SocketAddress();
  if (reply.bytes()) {
    // The reply's length is capped at the address size, so a larger length cannot write past
    // `address`.
    uint32_t length = std::min<uint32_t>(reply.lengthWord(), sizeof(address->bytes));
    if (const uint8_t* at = reply.at(SocketCallRecord::OUTPUT, length)) {
      memcpy(address->bytes, at, length);
    }
  }
  return resultOf(reply);
}

std::optional<SimulatedGameSockets::HostLookup>
SimulatedGameSockets::gethostbyname(const std::string& name) {
  SocketCallRecord reply = call(SOCKCALL_GETHOSTBYNAME, [&](SocketCallRecord& r) {
    return putText(r, name);
  });
  if (!reply.bytes()) {
    return std::nullopt;
  }
  HostLookup lookup;
  lookup.result = reply.result();
  // A result of 0 means not found, and then the entry is left unread; otherwise game.address()
  // gives the node's address in the transport, which the entry's pointers are relative to.
  if (lookup.result != 0) {
    lookup.readable = readFlatHostent(reply.bytes(), reply.bytesSize(),
                                      game.address(reply.bytes()),
                                      &lookup.entry);
  }
  return lookup;
}

std::optional<uint32_t> SimulatedGameSockets::inetAddr(const std::string& text) {
  return resultOf(call(SOCKCALL_INET_ADDR, [&](SocketCallRecord& r) {
    return putText(r, text);
  }));
}

std::optional<uint32_t> SimulatedGameSockets::getLastError() {
  return resultOf(
      call(SOCKCALL_GETLASTERROR, [](SocketCallRecord&) { return true; }));
}

std::optional<uint32_t> SimulatedGameSockets::closesocket(uint32_t socket) {
  return resultOf(call(SOCKCALL_CLOSESOCKET, [&](SocketCallRecord& r) {
    r.setFirstArg(socket);
    return true;
  }));
}

std::optional<bool> SimulatedGameSockets::flush() {
  SocketCallRecord reply = call(SOCKCALL_FLUSH, [](SocketCallRecord& r) {
    // The mark goes into `result` before sending, so the reply shows whether the transport wrote
    // over it.
    r.setResult(FLUSH_MARK);
    return true;
  });
  if (!reply.bytes()) {
    return std::nullopt;
  }
  return reply.result() == FLUSH_MARK;
}

int SimulatedGameSockets::slotOf(uint32_t socket) const {
  // Reads the socket table through the node kept in queue 41; a missing node, or one with less
  // capacity than the table, gives -1.
  const QueueNode* node = reinterpret_cast<const QueueNode*>(
      game.local(game.steadyNode(SOCKET_TABLE_QUEUE), sizeof(QueueNode)));
  const uint8_t* table = node && node->capacity >= SOCKET_TABLE_BYTES
                             ? game.local(node->data, SOCKET_TABLE_BYTES)
                             : nullptr;
  // Each slot is a 4-byte socket word; the first slot that matches wins.
  for (uint32_t slot = 0; table && slot < SOCKET_SLOT_COUNT; ++slot) {
    uint32_t entry;
    memcpy(&entry, table + 4 * slot, 4);
    if (entry == socket) {
      return int(slot);
    }
  }
  return -1;
}

bool SimulatedGameSockets::sendTo(uint32_t socket, const SocketAddress& to,
                                  const uint8_t* payload, uint32_t length) {
  int slot = slotOf(socket);
  // A socket without a slot, or a payload larger than the buffer holds after the header, is
  // refused before anything is built.
  if (slot < 0 || length > LARGEST_NODE - DATAGRAM_PAYLOAD_OFFSET) {
    return false;
  }
  uint8_t node[LARGEST_NODE];
  // A zeroed header leaves sendFlags 0; the node holds DATAGRAM_PAYLOAD_OFFSET plus `length`
  // bytes.
  DatagramHeader header = {};
  header.socketHandle = socket;
  header.payloadLength = length;
  header.addressLength = sizeof(to.bytes);
  memcpy(header.address, to.bytes, sizeof(to.bytes));
  memcpy(node, &header, sizeof(header));
  memcpy(node + DATAGRAM_PAYLOAD_OFFSET, payload, length);
  return game.sendDatagram(uint32_t(slot), node,
                           uint16_t(DATAGRAM_PAYLOAD_OFFSET + length));
}

SimulatedGameSockets::Receive SimulatedGameSockets::receiveFrom(
    uint32_t socket, uint32_t milliseconds, Datagram* datagram) {
  if (!game.deviceOpen()) {
    return Receive::DEVICE_CLOSED;
  }
  int slot = slotOf(socket);
  if (slot < 0) {
    return Receive::NO_SLOT;
  }
  uint8_t node[LARGEST_NODE];
  // Unsigned tick differences stay right even when GetTickCount wraps round.
  DWORD start = GetTickCount();
  int used = -1;
  for (;;) {
    // Peeking at the queue first avoids a receive call on an empty queue; a negative receive means
    // nothing was taken, so the loop keeps looking.
    if (!game.queueEmpty(RECV_QUEUE_FIRST + uint32_t(slot))) {
      used = game.receiveDatagram(uint32_t(slot), node, sizeof(node));
      if (used >= 0) {
        break;
      }
    }
    // Checked on every pass, so uninitialising the device ends the wait without waiting out
    // `milliseconds`.
    if (!game.deviceOpen()) {
      return Receive::DEVICE_CLOSED;
    }
    DWORD waited = GetTickCount() - start;
    if (waited >= milliseconds) {
      return Receive::NOTHING;
    }
    // Sleep(0) only yields for the first YIELDING_MS ms; after that each look waits a millisecond.
    // With 0 ms there is one look, then NOTHING.
    Sleep(waited < YIELDING_MS ? 0 : 1);
  }
  DatagramHeader header;
  if (uint32_t(used) < sizeof(header) || uint32_t(used) > sizeof(node)) {
    return Receive::DAMAGED;
  }
  memcpy(&header, node, sizeof(header));
  // The length is checked against the node before `end` is used, since a length such as 0xFFFFFFF0
  // would make `end` wrap round.
  uint32_t end = DATAGRAM_PAYLOAD_OFFSET + header.payloadLength;
  static const uint8_t zeros[DATAGRAM_TRAILER_BYTES] = {};
  if (header.socketHandle != socket || header.payloadLength > sizeof(node) ||
      end + DATAGRAM_TRAILER_BYTES != uint32_t(used) ||
      memcmp(node + end, zeros, sizeof(zeros)) != 0) {
    return Receive::DAMAGED;
  }
  datagram->socket = header.socketHandle;
  datagram->addressLength = header.addressLength;
  datagram->from = SocketAddress::of(header.address);
  datagram->payload.assign(node + DATAGRAM_PAYLOAD_OFFSET, node + end);
  return Receive::DATAGRAM;
}
