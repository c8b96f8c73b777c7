/*
 * Plays the echo session through StandinPlayer and stops at the first step that gives a non-zero
 * code, which run then returns. Each echo datagram is sent and awaited alone. The flushed ones are
 * sent back to back, pushed out by a flush, and then awaited together in any order. sent and
 * received count progress for summary.
 */
#include "standin_session.h"

#include <cstring>

#include "standin_exit.h"

// The out-of-class definitions give the constexpr arrays storage, which the range-for loops over
// them need before C++17.
constexpr uint32_t StandinSession::ECHO_SIZES[];
constexpr uint32_t StandinSession::FLUSHED_SIZES[];

// Bytes 0 to 3 hold the number, low byte first; later bytes follow the pattern. For number 2 and
// size 6 the bytes are 02 00 00 00 7E 8B, since 2·37+4·13 = 126 and 2·37+5·13 = 139. Size 1 keeps
// only the number's low byte.
std::vector<uint8_t> StandinSession::payload(uint32_t number, uint32_t size) {
  std::vector<uint8_t> bytes(size);
  for (uint32_t i = 0; i < size; ++i) {
    bytes[i] = i < 4 ? uint8_t(number >> (8 * i))
                     : uint8_t(number * 37 + i * 13 + (i >> 8));
  }
  return bytes;
}

int StandinSession::run() {
  if (int code = player.attach()) return code;
  if (int code = player.openSocket(0, true)) return code;
  if (int code = player.lookUpLocalhost()) return code;
  if (int code = player.resolve(arguments.host, arguments.port, &peer)) {
    return code;
  }
  uint32_t number = 0;
  for (uint32_t size : ECHO_SIZES) {
    std::vector<uint8_t> bytes = payload(++number, size);
    if (int code = player.send(peer, bytes, "#" + std::to_string(number))) {
      return code;
    }
    ++sent;
    if (int code = awaitEchoes({{number, bytes}})) return code;
  }
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> flushed;
  for (uint32_t size : FLUSHED_SIZES) {
    ++number;
    flushed.emplace_back(number, payload(number, size));
    if (int code = player.send(peer, flushed.back().second,
                               "#" + std::to_string(number))) {
      return code;
    }
    ++sent;
  }
  if (int code = player.flush()) return code;
  if (int code = awaitEchoes(flushed)) return code;
  if (int code = player.close()) return code;
  return STANDIN_OK;
}

std::string StandinSession::summary() const {
  return std::to_string(sent) + " datagrams sent, " + std::to_string(received) +
         " back";
}

// Takes its list by value and erases entries as they arrive. A datagram that matches no entry, or
// that comes from elsewhere than the peer with a 16-byte address, ends the wait with
// STANDIN_DAMAGED.
int StandinSession::awaitEchoes(
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> awaited) {
  while (!awaited.empty()) {
    SimulatedGameSockets::Datagram datagram;
    int code = player.receive(arguments.waitMs, &datagram);
    // A timeout is traced with the number of the first still-awaited datagram, then returned
    // below.
    if (code == STANDIN_NO_DATAGRAM) {
      trace.line("< #" + std::to_string(awaited.front().first) + ": nothing in " +
                 std::to_string(arguments.waitMs) + " ms");
    }
    if (code) {
      return code;
    }
    // The first awaited entry with identical bytes is the match, so two equal payloads are taken
    // one per arrival.
    auto match = awaited.begin();
    while (match != awaited.end() && match->second != datagram.payload) {
      ++match;
    }
    bool fromPeer = datagram.from == peer && datagram.addressLength == 16;
    std::string what = match == awaited.end()
                           ? "#?"
                           : "#" + std::to_string(match->first);
    trace.line("< " + what + " " + std::to_string(datagram.payload.size()) +
               " bytes from " + datagram.from.text() +
               (match != awaited.end() && fromPeer ? ", intact" : ", WRONG"));
    if (match == awaited.end() || !fromPeer) {
      return STANDIN_DAMAGED;
    }
    awaited.erase(match);
    ++received;
  }
  return 0;
}
