#ifndef NODVXD_STANDIN_DUEL_H
#define NODVXD_STANDIN_DUEL_H

#include <cstdint>
#include <string>

#include "duel_message.h"
#include "standin_arguments.h"
#include "standin_player.h"

// The stand-in game's two-player session (DuelMessage datagrams). Both
// players: socket, bind (the host to its PORT, the joining player to port
// 0), getsockname, gethostbyname of "localhost"; the joining player also
// resolves HOST. Handshake: the joining player sends HELLO every
// HELLO_EVERY_MS until a WELCOME comes; the host answers every HELLO with
// WELCOME and takes the HELLO's source as its peer. Then each player sends
// its STATE_COUNT game states, one at a time, each again after RESEND_MS
// until the peer's ACK carries its checksum, and answers each of the peer's
// states that arrives intact with an ACK. Done when every state sent was
// answered and every state of the peer came intact: BYE, then a linger of
// up to LINGER_MS answering the peer until its BYE; a flush; closesocket.
// Every wait ends after the --wait time.
class StandinDuel {
 public:
  static constexpr uint32_t HELLO_EVERY_MS = 250;
  static constexpr uint32_t RESEND_MS = 300;
  static constexpr uint32_t LINGER_MS = 1000;

  StandinDuel(StandinPlayer& player, StandinTrace& trace,
              const StandinArguments& arguments);

  // The exit code.
  int run();
  // "5/5 states answered, 5/5 received intact"
  std::string summary() const;

 private:
  int handshake();
  int exchange();
  int linger();
  // One message from the peer within the time; *got false when none came
  // (or only something damaged or from a stranger).
  int take(uint32_t milliseconds, DuelMessage* message, bool* got);
  int answer(const DuelMessage& message);
  // Takes a message within the time and answers it.
  int serve(uint32_t milliseconds);
  int sendMessage(uint8_t type, uint32_t sequence, std::vector<uint8_t> body,
                  const std::string& note = "");
  bool done() const;

  StandinPlayer& player;
  StandinTrace& trace;
  const StandinArguments& arguments;
  uint8_t role;
  uint8_t peerRole;
  SocketAddress peer;
  bool peerKnown = false;
  bool welcomed = false;
  bool peerDone = false;
  uint32_t nextState = 1;
  bool awaitingAck = false;
  uint32_t sentAt = 0;
  uint32_t sentChecksum = 0;
  uint32_t answered = 0;
  bool received[DuelMessage::STATE_COUNT + 1] = {};
  uint32_t intact = 0;
  uint32_t damaged = 0;
};

#endif
