/*
 * The constructor starts a thread once the UDP socket is ready. The thread polls in 20 ms waits,
 * checks each datagram with take and sends it back to its sender. The counts and seen flags are
 * written by that thread, and stop raises the flag and waits for it, so reads are final only after
 * stop.
 */
#include "echo_peer.h"

namespace {

constexpr DWORD POLL_MS = 20;

}  // namespace

EchoPeer::EchoPeer(std::vector<std::vector<uint8_t>> expected)
    : expected(std::move(expected)), seen(this->expected.size(), false) {
  if (socket.ready()) {
    thread = CreateThread(nullptr, 0, run, this, 0, nullptr);
  }
}

EchoPeer::~EchoPeer() { stop(); }

void EchoPeer::stop() {
  if (!thread) {
    return;
  }
  InterlockedExchange(&stopping, 1);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  thread = nullptr;
}

bool EchoPeer::allSeen() const {
  for (bool one : seen) {
    if (!one) {
      return false;
    }
  }
  return true;
}

DWORD WINAPI EchoPeer::run(void* parameter) {
  EchoPeer* self = static_cast<EchoPeer*>(parameter);
  std::vector<uint8_t> payload;
  SocketAddress from;
  // The flag is checked between polls, so stop waits for the current receive and echo to end.
  while (!self->stopping) {
    if (self->socket.receive(POLL_MS, &payload, &from)) {
      self->take(payload);
      self->socket.sendTo(from, payload);
    }
  }
  return 0;
}

void EchoPeer::take(const std::vector<uint8_t>& payload) {
  // Only the first expected payload not yet seen is marked, so a repeated datagram counts as
  // unexpected unless it is expected twice.
  for (size_t i = 0; i < expected.size(); ++i) {
    if (!seen[i] && expected[i] == payload) {
      seen[i] = true;
      ++matched;
      return;
    }
  }
  ++unexpected;
}
