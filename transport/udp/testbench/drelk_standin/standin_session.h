#ifndef NODVXD_STANDIN_SESSION_H
#define NODVXD_STANDIN_SESSION_H

#include <cstdint>
#include <string>
#include <vector>

#include "standin_arguments.h"
#include "standin_player.h"

// The stand-in game's session against a UDP echo peer at HOST:PORT: socket,
// ioctlsocket FIONBIO, bind to port 0, getsockname, gethostbyname of
// "localhost", inet_addr of HOST; then ECHO_SIZES datagrams one by one, each
// awaited back from the peer byte for byte; then FLUSHED_SIZES datagrams
// queued together and sent by a flush, both awaited back; closesocket.
class StandinSession {
 public:
  static constexpr uint32_t ECHO_SIZES[] = {64, 1400, 1, 512, 2012};
  static constexpr uint32_t FLUSHED_SIZES[] = {100, 200};

  // The payload of datagram `number`: its number in the first four bytes
  // (as far as they reach), then a pattern of the number.
  static std::vector<uint8_t> payload(uint32_t number, uint32_t size);

  StandinSession(StandinPlayer& player, StandinTrace& trace,
                 const StandinArguments& arguments)
      : player(player), trace(trace), arguments(arguments) {}

  // The exit code.
  int run();
  // "7 datagrams sent, 7 back"
  std::string summary() const;

 private:
  // Waits for each of the payloads (in any order) from the peer.
  int awaitEchoes(std::vector<std::pair<uint32_t, std::vector<uint8_t>>> awaited);

  StandinPlayer& player;
  StandinTrace& trace;
  const StandinArguments& arguments;
  SocketAddress peer;
  uint32_t sent = 0;
  uint32_t received = 0;
};

#endif
