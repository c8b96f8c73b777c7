#ifndef DRELKUDP_TRANSPORT_ON_DEVICE_FIXTURE_H
#define DRELKUDP_TRANSPORT_ON_DEVICE_FIXTURE_H

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "simulated_dos_game.h"
#include "simulated_game_sockets.h"
#include "socket_call_record.h"
#include "udp_transport.h"

// For tests: the DOS game is a process of its own, so that its steps, made
// on the test's thread here, must leave the thread's last error (which is
// Winsock's too) as it was: the game's messages to a transport without a
// window fail, and would set it. Held for the length of a step.
class GameStep {
 public:
  GameStep() : saved(GetLastError()) {}
  ~GameStep() { SetLastError(saved); }
  GameStep(const GameStep&) = delete;
  GameStep& operator=(const GameStep&) = delete;

 private:
  DWORD saved;
};

// For tests: a UdpTransport on the simulated node device (the nodvxd.dll
// beside the test program) in this process, its receive thread running,
// and the DOS game's side attached to the same device. The test plays the
// game and the launcher's window thread in turn: Call() queues a request as
// the game does, runs the pass that the device's message would start, and
// takes the reply. The transport has no window: the device's messages go
// nowhere, and nothing is serviced unless the test says so.
class TransportOnDeviceTest : public testing::Test {
 protected:
  static constexpr UINT MESSAGE = 2024;
  static const HWND WINDOW;
  static constexpr DWORD WAIT_MS = 5000;
  static constexpr uint16_t REQUEST_USED = 500;

  // What services a request: a whole pass of the window thread, which
  // first sends what the send queues hold, or the request port alone.
  enum class Road { PASS, REQUEST_PORT };

  void SetUp() override;

  // One socket call as the game makes it: the request node cleared, the
  // opcode, what `fill` writes, used length 500, queued; then the road;
  // then the reply taken back into queue 44. The reply's record (the
  // request node, 512 bytes), or a record without bytes when the reply was
  // not in queue 45. `wakeUps` then counts the device's wake-ups of the
  // call.
  SocketCallRecord Call(int16_t opcode,
                        const std::function<void(SocketCallRecord&)>& fill = {},
                        Road road = Road::PASS);
  // A UDP socket through the calls, bound to 127.0.0.1 on a port of its
  // own, non-blocking unless asked; FREE_SLOT when a call failed.
  uint32_t OpenSocket(bool nonBlocking = true);
  uint32_t CloseSocket(uint32_t socket);
  // What SOCKCALL_GETLASTERROR answers.
  uint32_t LastError();
  // Runs a pass of the window thread, as the device's message does.
  void Pass();

  uint32_t SlotEntry(uint32_t slot) const;
  uint16_t Count(uint32_t queue) const;
  // Waits until the queue holds `count` nodes; false after WAIT_MS.
  bool WaitForCount(uint32_t queue, uint16_t count) const;

  std::unique_ptr<UdpTransport> transport;
  SimulatedDosGame game;
  SimulatedGameSockets sockets{game};
  uint32_t wakeUps = 0;
};

#endif
