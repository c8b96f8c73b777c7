#ifndef NODVXD_SIMULATED_GAME_SOCKETS_H
#define NODVXD_SIMULATED_GAME_SOCKETS_H

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flat_hostent_reader.h"
#include "simulated_dos_game.h"
#include "socket_address.h"
#include "socket_call_record.h"

// Winsock values that the DOS game passes through its socket calls.
constexpr uint32_t GAME_AF_INET = 2;
constexpr uint32_t GAME_SOCK_DGRAM = 2;
constexpr uint32_t GAME_IPPROTO_UDP = 17;
constexpr uint32_t GAME_FIONBIO = 0x8004667E;
constexpr uint32_t GAME_INVALID_SOCKET = 0xFFFFFFFF;
constexpr uint32_t GAME_SOCKET_ERROR = 0xFFFFFFFF;
constexpr uint32_t GAME_INADDR_NONE = 0xFFFFFFFF;

// The DOS game's socket layer on the simulated node device, a stand-in for
// the one a real DOS game carries: socket calls become requests in the
// request node (queue 44 → 46, the reply waited for in 45), datagrams travel
// through the send and receive queues of the socket's slot in the socket
// table (the node the transport keeps in queue 41).
//
// Every wait is bounded. The device wakes the game for replies (twice per
// request), never for a received datagram: a receive polls the receive
// queue's header, yielding between looks for its first milliseconds and
// then sleeping a millisecond. One thread at a time may use an object.
class SimulatedGameSockets {
 public:
  static constexpr uint32_t DEFAULT_REPLY_WAIT_MS = 5000;

  struct Datagram {
    uint32_t socket = 0;
    uint32_t addressLength = 0;
    SocketAddress from;
    std::vector<uint8_t> payload;
  };
  enum class Receive { DATAGRAM, NOTHING, DAMAGED, NO_SLOT, DEVICE_CLOSED };

  struct HostLookup {
    uint32_t result = 0;    // 0: not found
    bool readable = false;  // the entry lies whole inside the node
    HostEntry entry;
  };

  explicit SimulatedGameSockets(SimulatedDosGame& game) : game(game) {}
  void setReplyWait(uint32_t milliseconds) { replyWaitMs = milliseconds; }

  // One socket call: clears the request node, writes the opcode, lets
  // `fill` write the arguments (false: they do not fit, nothing is queued),
  // queues the request and waits for the reply. The reply's record, marked
  // done (the node is back in queue 44, the game's again), or a record
  // without bytes when the call was not answered: failure() says why.
  SocketCallRecord call(int16_t opcode,
                        const std::function<bool(SocketCallRecord&)>& fill);
  const std::string& failure() const { return why; }

  // The calls that a game makes; each gives the call's result, or nothing
  // when it was not answered.
  std::optional<uint32_t> socket(uint32_t family, uint32_t type,
                                 uint32_t protocol);
  // `argument` goes in and comes back as the call left it.
  std::optional<uint32_t> ioctlsocket(uint32_t socket, uint32_t command,
                                      uint32_t* argument);
  std::optional<uint32_t> bind(uint32_t socket, const SocketAddress& address);
  std::optional<uint32_t> getsockname(uint32_t socket, SocketAddress* address);
  std::optional<HostLookup> gethostbyname(const std::string& name);
  std::optional<uint32_t> inetAddr(const std::string& text);
  std::optional<uint32_t> getLastError();
  std::optional<uint32_t> closesocket(uint32_t socket);
  // Sends what the send queues hold; true when the reply left `result` as
  // the game wrote it.
  std::optional<bool> flush();

  // The socket's slot in the socket table; -1 when it has none.
  int slotOf(uint32_t socket) const;

  // Puts a datagram into the send queue of the socket's slot: the header
  // (socket, length, flags, destination) and the payload in one node, used
  // for both. False when the socket has no slot, the datagram is larger
  // than a node, or no node is free.
  bool sendTo(uint32_t socket, const SocketAddress& to, const uint8_t* payload,
              uint32_t length);
  // Waits up to `milliseconds` for a datagram in the receive queue of the
  // socket's slot and takes it. DAMAGED: its node does not hold a datagram
  // of this socket with the used length of header, payload and 4 zero bytes.
  Receive receiveFrom(uint32_t socket, uint32_t milliseconds,
                      Datagram* datagram);

 private:
  SocketCallRecord unanswered(const std::string& reason);
  std::optional<uint32_t> resultOf(const SocketCallRecord& reply) const;

  SimulatedDosGame& game;
  uint32_t replyWaitMs = DEFAULT_REPLY_WAIT_MS;
  std::string why;
};

#endif
