// The DOS game's side of the simulated node device as a process of its own,
// for the tests. It attaches to the device named in the environment that it
// inherits from the test (the transport's stand-in) and does one thing:
//
//   attach                 attach only
//   request TEXT REPLY     queue TEXT as a request, wait for the reply and
//                          check that it reads REPLY
//   send SLOT TEXT         put TEXT as a datagram into the slot's send queue
//   receive SLOT TEXT      take a datagram from the slot's receive queue and
//                          check that it reads TEXT
//   moves COUNT SEED       make COUNT moves between random queues, then print
//                          "moved N" with the number of nodes moved
//
// Exit code 0 when done, 2 when it cannot attach, 3 when a step fails, 4 for
// wrong data, 1 for wrong usage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "queue_numbers.h"
#include "simulated_dos_game.h"

namespace {

constexpr uint32_t REPLY_WAIT_MS = 20000;

bool reads(const uint8_t* data, uint32_t length, const std::string& text) {
  return length == text.size() && memcmp(data, text.data(), length) == 0;
}

int request(SimulatedDosGame& game, const std::string& text,
            const std::string& reply) {
  uint16_t capacity = 0;
  uint8_t* data = game.takeRequestNode(&capacity);
  if (!data || text.size() > capacity) {
    return 3;
  }
  memcpy(data, text.data(), text.size());
  if (!game.queueRequest(uint16_t(text.size()))) {
    return 3;
  }
  uint16_t length = 0;
  const uint8_t* answer = game.waitForReply(REPLY_WAIT_MS, &length);
  if (!answer) {
    return 3;
  }
  return reads(answer, length, reply) ? 0 : 4;
}

int receive(SimulatedDosGame& game, uint32_t slot, const std::string& text) {
  uint8_t buffer[2048];
  int length = game.receiveDatagram(slot, buffer, sizeof(buffer));
  if (length < 0) {
    return 3;
  }
  return reads(buffer, uint32_t(length), text) ? 0 : 4;
}

int moves(SimulatedDosGame& game, uint32_t count, uint32_t seed) {
  std::mt19937 random(seed);
  uint32_t moved = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t node = game.moveTo(random() % QUEUE_COUNT, random() % QUEUE_COUNT);
    if (node != 0) {
      if (!game.local(node, 28)) {
        return 4;
      }
      ++moved;
    }
  }
  printf("moved %u\n", moved);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    return 1;
  }
  std::string mode = argv[1];
  SimulatedDosGame game;
  if (!game.attach() || !game.deviceOpen()) {
    return 2;
  }
  if (mode == "attach" && argc == 2) {
    return 0;
  }
  if (mode == "request" && argc == 4) {
    return request(game, argv[2], argv[3]);
  }
  if (mode == "send" && argc == 4) {
    return game.sendDatagram(strtoul(argv[2], nullptr, 10), argv[3],
                             uint16_t(strlen(argv[3])))
               ? 0
               : 3;
  }
  if (mode == "receive" && argc == 4) {
    return receive(game, strtoul(argv[2], nullptr, 10), argv[3]);
  }
  if (mode == "moves" && argc == 4) {
    return moves(game, strtoul(argv[2], nullptr, 10),
                 strtoul(argv[3], nullptr, 10));
  }
  return 1;
}
