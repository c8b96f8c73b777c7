#ifndef NODVXD_STANDIN_PLAYER_H
#define NODVXD_STANDIN_PLAYER_H

#include <cstdint>
#include <string>
#include <vector>

#include "simulated_dos_game.h"
#include "simulated_game_sockets.h"
#include "socket_address.h"
#include "standin_trace.h"

// The steps that every mode of the stand-in game makes through the DOS
// game's socket layer, each traced. A step gives 0 when all is right, else
// the StandinExit code of what went wrong (its reason traced).
class StandinPlayer {
 public:
  // A socket call's reply is awaited up to `replyWaitMs`.
  StandinPlayer(StandinTrace& trace, uint32_t replyWaitMs) : trace(trace) {
    sockets.setReplyWait(replyWaitMs);
  }

  // Attaches to the device named in the environment.
  int attach();
  // socket (UDP), optionally ioctlsocket FIONBIO, bind to 0.0.0.0:port,
  // getsockname; the socket must have a slot.
  int openSocket(uint16_t port, bool nonBlocking);
  // gethostbyname("localhost") must give an IPv4 address 127.x.x.x.
  int lookUpLocalhost();
  // The peer's address: inet_addr of the host, or its first address by
  // gethostbyname when inet_addr does not take it. A dotted host must come
  // back from inet_addr as it reads.
  int resolve(const std::string& host, uint16_t port, SocketAddress* peer);
  // `what` names the datagram in the trace ("#3", "STATE #2").
  int send(const SocketAddress& to, const std::vector<uint8_t>& payload,
           const std::string& what);
  // The same without a trace line when all goes well (the benchmark).
  int sendQuietly(const SocketAddress& to, const std::vector<uint8_t>& payload);
  // A datagram within the time: 0, or STANDIN_NO_DATAGRAM (not traced),
  // STANDIN_DAMAGED for a damaged node, another code when the device is
  // gone.
  int receive(uint32_t milliseconds, SimulatedGameSockets::Datagram* datagram);
  // The flush must leave the request's result as the game wrote it.
  int flush();
  // closesocket must answer 0 and free the socket's slot.
  int close();
  // Traces the closing line "exit N NAME (what)" and gives the code.
  int finish(int code, const std::string& what);

  uint32_t calls() const { return callCount; }
  uint32_t wakeUps() const { return game.wakeUps(); }

 private:
  int unanswered(const std::string& call);
  int failed(int code, const std::string& why);

  StandinTrace& trace;
  SimulatedDosGame game;
  SimulatedGameSockets sockets{game};
  uint32_t socket = GAME_INVALID_SOCKET;
  uint32_t callCount = 0;
};

#endif
