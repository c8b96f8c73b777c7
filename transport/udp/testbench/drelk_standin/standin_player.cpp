#include "standin_player.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "standin_exit.h"

namespace {

// Reads the 32-bit answer as signed, so an all-ones value such as 0xFFFFFFFF is traced as -1.
std::string number(uint32_t value) { return std::to_string(int32_t(value)); }

// Eight zero-padded upper-case hex digits, so 0x7F000001 gives "7F000001"; 16 bytes hold the eight
// digits and the terminator.
std::string hex(uint32_t value) {
  char text[16];
  snprintf(text, sizeof(text), "%08X", unsigned(value));
  return text;
}

}  // namespace

// Traces the reason and hands back the code, so that a step can fail in one return statement.
int StandinPlayer::failed(int code, const std::string& why) {
  trace.line(why);
  return code;
}

// No reply came within the wait set in the constructor; the socket layer's own failure text is
// added to the call's name.
int StandinPlayer::unanswered(const std::string& call) {
  return failed(STANDIN_NO_REPLY, call + ": " + sockets.failure());
}

// The attach and an open device are both needed; if either is missing the result is
// STANDIN_NO_DEVICE.
int StandinPlayer::attach() {
  if (!game.attach() || !game.deviceOpen()) {
    return failed(STANDIN_NO_DEVICE, "no node device to attach to");
  }
  trace.line("attached to the node device");
  return 0;
}

int StandinPlayer::openSocket(uint16_t port, bool nonBlocking) {
  // Each request to the socket layer bumps callCount before it is made, because finish expects two
  // wake-ups for each counted call; sendTo and receiveFrom are not counted.
  ++callCount;
  std::optional<uint32_t> created =
      sockets.socket(GAME_AF_INET, GAME_SOCK_DGRAM, GAME_IPPROTO_UDP);
  if (!created) {
    return unanswered("socket");
  }
  socket = *created;
  int slot = sockets.slotOf(socket);
  trace.line("socket(2,2,17) = " + number(socket) + ", slot " +
             std::to_string(slot));
  // An invalid handle and a socket without a slot fail alike, and the trace line above shows which
  // it was.
  if (socket == GAME_INVALID_SOCKET || slot < 0) {
    return failed(STANDIN_CALL_FAILED, "socket: no socket with a slot");
  }
  if (nonBlocking) {
    ++callCount;
    // A non-zero FIONBIO argument puts the socket in non-blocking mode.
    uint32_t argument = 1;
    std::optional<uint32_t> result =
        sockets.ioctlsocket(socket, GAME_FIONBIO, &argument);
    if (!result) {
      return unanswered("ioctlsocket");
    }
    trace.line("ioctlsocket(" + number(socket) + ",FIONBIO,1) = " +
               number(*result));
    if (*result != 0) {
      return failed(STANDIN_CALL_FAILED, "ioctlsocket failed");
    }
  }
  ++callCount;
  // Address 0 binds to every local interface, traced as 0.0.0.0.
  SocketAddress local = SocketAddress::ipv4(0, port);
  std::optional<uint32_t> bound = sockets.bind(socket, local);
  if (!bound) {
    return unanswered("bind");
  }
  trace.line("bind(" + number(socket) + "," + local.text() + ") = " +
             number(*bound));
  if (*bound != 0) {
    return failed(STANDIN_CALL_FAILED, "bind failed");
  }
  ++callCount;
  SocketAddress name;
  std::optional<uint32_t> named = sockets.getsockname(socket, &name);
  if (!named) {
    return unanswered("getsockname");
  }
  trace.line("getsockname(" + number(socket) + ") = " + number(*named) + ", " +
             name.text());
  // With port 0 the layer chooses the port, so any non-zero port passes; otherwise it must be the
  // same one. Binding 5000 and reading 5001 fails.
  bool right = name.family() == SocketAddress::FAMILY_INET &&
               (port == 0 ? name.port() != 0 : name.port() == port);
  if (*named != 0 || !right) {
    return failed(STANDIN_CALL_FAILED, "getsockname: not the bound port");
  }
  return 0;
}

int StandinPlayer::lookUpLocalhost() {
  ++callCount;
  std::optional<SimulatedGameSockets::HostLookup> lookup =
      sockets.gethostbyname("localhost");
  if (!lookup) {
    return unanswered("gethostbyname");
  }
  const HostEntry& entry = lookup->entry;
  // A result of 0 means not found, and a non-zero result with an entry that cannot be read means
  // unreadable. Both return without failed, since this line already gives the reason.
  if (lookup->result == 0 || !lookup->readable) {
    trace.line(std::string("gethostbyname(localhost) = ") +
               (lookup->result ? "unreadable entry" : "not found"));
    return STANDIN_LOOKUP_WRONG;
  }
  // The entry must be IPv4 with 4-byte addresses, and its first address must start with byte 127.
  bool right = entry.addressType == SocketAddress::FAMILY_INET &&
               entry.addressLength == 4 && !entry.addresses.empty() &&
               entry.addresses[0].size() == 4 && entry.addresses[0][0] == 127;
  // The first address is traced even when the check fails; it stays 0 when there is no 4-byte
  // first address.
  uint32_t first = 0;
  if (!entry.addresses.empty() && entry.addresses[0].size() == 4) {
    memcpy(&first, entry.addresses[0].data(), 4);
  }
  trace.line("gethostbyname(localhost) = " + entry.name + " " +
             dottedAddress(first) + ", " +
             std::to_string(entry.addresses.size()) + " address(es)");
  return right ? 0 : failed(STANDIN_LOOKUP_WRONG, "localhost is not 127.x.x.x");
}

int StandinPlayer::resolve(const std::string& host, uint16_t port,
                           SocketAddress* peer) {
  ++callCount;
  std::optional<uint32_t> address = sockets.inetAddr(host);
  if (!address) {
    return unanswered("inet_addr");
  }
  trace.line("inet_addr(" + host + ") = " + (*address == GAME_INADDR_NONE
                                                 ? std::string("INADDR_NONE")
                                                 : dottedAddress(*address)));
  uint32_t dotted = 0;
  if (parseDottedAddress(host, &dotted)) {
    if (*address != dotted) {
      return failed(STANDIN_LOOKUP_WRONG, "inet_addr: " + hex(*address) +
                                              ", not " + hex(dotted));
    }
  } else if (*address == GAME_INADDR_NONE) {
    ++callCount;
    std::optional<SimulatedGameSockets::HostLookup> lookup =
        sockets.gethostbyname(host);
    if (!lookup) {
      return unanswered("gethostbyname");
    }
    const HostEntry& entry = lookup->entry;
    if (lookup->result == 0 || !lookup->readable || entry.addresses.empty() ||
        entry.addresses[0].size() != 4) {
      return failed(STANDIN_LOOKUP_WRONG, "gethostbyname(" + host + ") failed");
    }
    // The entry's four raw bytes overwrite the INADDR_NONE answer in place.
    memcpy(&*address, entry.addresses[0].data(), 4);
    trace.line("gethostbyname(" + host + ") = " + dottedAddress(*address));
  }
  *peer = SocketAddress::ipv4(*address, port);
  return 0;
}

int StandinPlayer::sendQuietly(const SocketAddress& to,
                               const std::vector<uint8_t>& payload) {
  // The payload size is passed as 32 bits, and only a failed sendTo is reported.
  if (!sockets.sendTo(socket, to, payload.data(), uint32_t(payload.size()))) {
    return failed(STANDIN_SEND_FAILED, "> a datagram found no slot or node");
  }
  return 0;
}

int StandinPlayer::send(const SocketAddress& to,
                        const std::vector<uint8_t>& payload,
                        const std::string& what) {
  // The datagram is traced only after it went out; a failure has already been traced by
  // sendQuietly.
  if (int code = sendQuietly(to, payload)) {
    return code;
  }
  trace.line("> " + what + " " + std::to_string(payload.size()) +
             " bytes to " + to.text());
  return 0;
}

int StandinPlayer::receive(uint32_t milliseconds,
                           SimulatedGameSockets::Datagram* datagram) {
  // NOTHING is returned without a trace, so the caller can say which datagram was missing.
  switch (sockets.receiveFrom(socket, milliseconds, datagram)) {
    case SimulatedGameSockets::Receive::DATAGRAM:
      return 0;
    case SimulatedGameSockets::Receive::NOTHING:
      return STANDIN_NO_DATAGRAM;
    case SimulatedGameSockets::Receive::DAMAGED:
      return failed(STANDIN_DAMAGED, "< a damaged datagram node");
    case SimulatedGameSockets::Receive::NO_SLOT:
      return failed(STANDIN_CALL_FAILED, "< the socket lost its slot");
    case SimulatedGameSockets::Receive::DEVICE_CLOSED:
      break;
  }
  // DEVICE_CLOSED, and any answer outside the cases above, ends here.
  return failed(STANDIN_NO_DEVICE, "< the device is closed");
}

int StandinPlayer::flush() {
  ++callCount;
  std::optional<bool> untouched = sockets.flush();
  if (!untouched) {
    return unanswered("flush");
  }
  trace.line(std::string("flush: ") +
             (*untouched ? "result untouched" : "result changed"));
  // A changed result gives STANDIN_CALL_FAILED with only the "flush:" line above as its reason.
  return *untouched ? 0 : STANDIN_CALL_FAILED;
}

int StandinPlayer::close() {
  ++callCount;
  std::optional<uint32_t> closed = sockets.closesocket(socket);
  if (!closed) {
    return unanswered("closesocket");
  }
  // The slot is looked up after the close, and a negative slot means the socket no longer holds
  // one.
  int slot = sockets.slotOf(socket);
  trace.line("closesocket(" + number(socket) + ") = " + number(*closed) +
             (slot < 0 ? ", slot free" : ", still in slot " + std::to_string(slot)));
  // Both are required: an answer of 0 and a freed slot.
  return *closed == 0 && slot < 0 ? 0 : STANDIN_CALL_FAILED;
}

// Waits up to 20 rounds of 5 ms, so 100 ms, for the wake-ups to reach twice the call count, and
// stops early once they do; with 9 calls that is 18 wake-ups. The count is traced either way, and
// a shortfall does not change the code.
int StandinPlayer::finish(int code, const std::string& what) {
  // The transport wakes the device twice per request; the last one may
  // still be on its way.
  for (int i = 0; i < 20 && game.wakeUps() < 2 * callCount; ++i) {
    Sleep(5);
  }
  trace.line("wake-ups " + std::to_string(game.wakeUps()) + " for " +
             std::to_string(callCount) + " calls");
  trace.line("exit " + std::to_string(code) + " " + standinExitName(code) +
             (what.empty() ? "" : " (" + what + ")"));
  return code;
}
