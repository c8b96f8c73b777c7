/*
 * Runs the two-player session in three phases: handshake until welcomed, exchange until done, then
 * linger after BYE. Every wait goes through serve, which takes at most one datagram via take and
 * passes it to answer. take drops strangers and counts damage; answer updates the shared flags and
 * counters and sends replies. Because answer runs in every phase, the peer's states are ACKed even
 * during the handshake or linger. Damage is counted rather than fatal, so the session still
 * finishes and the exit code reports it.
 */
#include "standin_duel.h"

#include <windows.h>

#include <cstring>

#include "standin_exit.h"

namespace {

// How long one look for a datagram lasts while a player also has to send.
constexpr uint32_t LOOK_MS = 20;

// Lays out the value's four bytes in host memory order, the form in which ACK bodies carry
// checksums and are compared.
std::vector<uint8_t> word(uint32_t value) {
  std::vector<uint8_t> bytes(4);
  memcpy(bytes.data(), &value, 4);
  return bytes;
}

}  // namespace

// Any mode other than HOST plays the joining role. peerRole is declared after role, so it reads an
// already initialized role.
StandinDuel::StandinDuel(StandinPlayer& player, StandinTrace& trace,
                         const StandinArguments& arguments)
    : player(player),
      trace(trace),
      arguments(arguments),
      role(arguments.mode == StandinArguments::Mode::HOST
               ? DuelMessage::ROLE_HOST
               : DuelMessage::ROLE_JOIN),
      peerRole(role == DuelMessage::ROLE_HOST ? DuelMessage::ROLE_JOIN
                                              : DuelMessage::ROLE_HOST) {}

int StandinDuel::run() {
  bool host = role == DuelMessage::ROLE_HOST;
  if (int code = player.attach()) return code;
  if (int code = player.openSocket(host ? arguments.port : 0, false)) {
    return code;
  }
  if (int code = player.lookUpLocalhost()) return code;
  // The joining player knows its peer from HOST:PORT, while the host learns its peer from the
  // first HELLO, in take.
  if (!host) {
    if (int code = player.resolve(arguments.host, arguments.port, &peer)) {
      return code;
    }
    peerKnown = true;
  }
  if (int code = handshake()) return code;
  if (int code = exchange()) return code;
  if (int code = linger()) return code;
  if (int code = player.flush()) return code;
  if (int code = player.close()) return code;
  // Damage is reported only after a normal close, and it replaces the OK code.
  return damaged ? STANDIN_DAMAGED : STANDIN_OK;
}

std::string StandinDuel::summary() const {
  std::string count = "/" + std::to_string(DuelMessage::STATE_COUNT);
  return std::to_string(answered) + count + " states answered, " +
         std::to_string(intact) + count + " received intact" +
         (damaged ? ", " + std::to_string(damaged) + " damaged" : "");
}

// Finished only when all of its own states are ACKed and all of the peer's states have come
// intact.
bool StandinDuel::done() const {
  return answered == DuelMessage::STATE_COUNT &&
         intact == DuelMessage::STATE_COUNT;
}

int StandinDuel::handshake() {
  bool host = role == DuelMessage::ROLE_HOST;
  trace.line(host ? "waiting for a HELLO" : "saying HELLO to " + peer.text());
  // DWORD subtraction stays correct across a GetTickCount wrap, because the unsigned difference is
  // still the elapsed time.
  DWORD start = GetTickCount();
  DWORD lastHello = 0;
  while (!welcomed) {
    DWORD now = GetTickCount();
    if (now - start >= arguments.waitMs) {
      trace.line(std::string("no ") + (host ? "HELLO" : "WELCOME") + " in " +
                 std::to_string(arguments.waitMs) + " ms");
      return STANDIN_NO_DATAGRAM;
    }
    // lastHello 0 sends the first HELLO at once, then again every 250 ms. The host has nothing to
    // send, so it looks for a full HELLO_EVERY_MS each turn.
    if (!host && (lastHello == 0 || now - lastHello >= HELLO_EVERY_MS)) {
      if (int code = sendMessage(DuelMessage::HELLO, 0, {})) return code;
      lastHello = now;
    }
    if (int code = serve(host ? HELLO_EVERY_MS : LOOK_MS)) return code;
  }
  return 0;
}

int StandinDuel::exchange() {
  DWORD start = GetTickCount();
  while (!done()) {
    DWORD now = GetTickCount();
    if (now - start >= arguments.waitMs) {
      trace.line("gave up after " + std::to_string(arguments.waitMs) + " ms: " +
                 summary());
      return STANDIN_NO_DATAGRAM;
    }
    // States go out one at a time. For example, state 3 sent at t=1000 with no matching ACK is
    // sent again from t=1300 with the note " again". Once nextState passes STATE_COUNT, nothing
    // more is sent.
    if (nextState <= DuelMessage::STATE_COUNT &&
        (!awaitingAck || now - sentAt >= RESEND_MS)) {
      DuelMessage state;
      state.type = DuelMessage::STATE;
      state.role = role;
      state.sequence = nextState;
      state.body = DuelMessage::state(role, nextState);
      sentChecksum = state.checksum();
      if (int code = sendMessage(DuelMessage::STATE, nextState, state.body,
                                 awaitingAck ? " again" : "")) {
        return code;
      }
      awaitingAck = true;
      sentAt = now;
    }
    if (int code = serve(LOOK_MS)) return code;
  }
  return 0;
}

int StandinDuel::linger() {
  if (int code = sendMessage(DuelMessage::BYE, 0, {})) return code;
  DWORD start = GetTickCount();
  // The linger ends on the peer's BYE or after LINGER_MS; a timeout here is not a failure.
  while (!peerDone && GetTickCount() - start < LINGER_MS) {
    if (int code = serve(LOOK_MS)) return code;
  }
  return 0;
}

int StandinDuel::serve(uint32_t milliseconds) {
  DuelMessage message;
  bool got = false;
  if (int code = take(milliseconds, &message, &got)) {
    return code;
  }
  return got ? answer(message) : 0;
}

int StandinDuel::take(uint32_t milliseconds, DuelMessage* message, bool* got) {
  *got = false;
  SimulatedGameSockets::Datagram datagram;
  int code = player.receive(milliseconds, &datagram);
  // A timeout or a damaged receive ends only this look, and only other failure codes end the
  // session.
  if (code == STANDIN_NO_DATAGRAM) {
    return 0;
  }
  if (code == STANDIN_DAMAGED) {
    ++damaged;
    return 0;
  }
  if (code) {
    return code;
  }
  std::string size = std::to_string(datagram.payload.size()) + " bytes";
  // Once a peer is known, datagrams from other addresses are traced and dropped without counting
  // as damage.
  if (peerKnown && !(datagram.from == peer)) {
    trace.line("< " + size + " from a stranger, " + datagram.from.text() +
               ", ignored");
    return 0;
  }
  // Bytes that fail to decode, or a message claiming any role but the peer's, count as damage.
  if (!DuelMessage::decode(datagram.payload, message) ||
      message->role != peerRole) {
    trace.line("< " + size + " from " + datagram.from.text() + ", not intact");
    ++damaged;
    return 0;
  }
  // With no peer yet (the host before its first HELLO), any other well-formed message is dropped
  // silently.
  if (!peerKnown) {
    if (message->type != DuelMessage::HELLO) {
      return 0;  // only a HELLO makes a peer
    }
    peer = datagram.from;
    peerKnown = true;
  }
  trace.line("< " + message->name() + " " + size + " from " +
             datagram.from.text());
  *got = true;
  return 0;
}

int StandinDuel::answer(const DuelMessage& message) {
  uint32_t sequence = message.sequence;
  switch (message.type) {
    case DuelMessage::HELLO:
      // The host answers every HELLO, so a joiner whose WELCOME was lost gets another reply to its
      // next HELLO; the joiner ignores HELLOs.
      if (role == DuelMessage::ROLE_HOST) {
        welcomed = true;
        return sendMessage(DuelMessage::WELCOME, 0, {});
      }
      break;
    case DuelMessage::WELCOME:
      welcomed = true;
      break;
    case DuelMessage::STATE: {
      // Comparing the body only for sequences 1..STATE_COUNT keeps the `received` index within its
      // bounds.
      bool whole = sequence >= 1 && sequence <= DuelMessage::STATE_COUNT &&
                   message.body == DuelMessage::state(peerRole, sequence);
      if (!whole) {
        trace.line("  " + message.name() + " is not the state sent");
        ++damaged;
        break;
      }
      welcomed = true;  // the WELCOME may have been overtaken
      // A resent state is ACKed again, because the earlier ACK may have been lost, but it is
      // counted intact only once.
      if (!received[sequence]) {
        received[sequence] = true;
        ++intact;
      }
      return sendMessage(DuelMessage::ACK, sequence, word(message.checksum()));
    }
    case DuelMessage::ACK:
      // ACKs for another sequence, or arriving when nothing is awaited, are ignored without
      // counting damage. A wrong checksum leaves the state unACKed, so it is resent.
      if (awaitingAck && sequence == nextState) {
        if (message.body != word(sentChecksum)) {
          trace.line("  " + message.name() + " carries a wrong checksum");
          ++damaged;
          break;
        }
        ++answered;
        ++nextState;
        awaitingAck = false;
      }
      break;
    case DuelMessage::BYE:
      peerDone = true;
      break;
  }
  return 0;
}

int StandinDuel::sendMessage(uint8_t type, uint32_t sequence,
                             std::vector<uint8_t> body,
                             const std::string& note) {
  DuelMessage message;
  message.type = type;
  message.role = role;
  message.sequence = sequence;
  message.body = std::move(body);
  return player.send(peer, message.encode(), message.name() + note);
}
