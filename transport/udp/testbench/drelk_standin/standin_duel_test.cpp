// The stand-in game's two-player session, the real program, against a peer
// scripted here on the fake transport's network: it answers at once, in
// the order the protocol asks, and keeps its own count of what came intact.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "child_process.h"
#include "duel_message.h"
#include "fake_transport.h"

namespace {

constexpr DWORD RUN_MS = 60000;

// Replies synchronously inside the network callback, filing each reply into the slot and socket of
// the datagram that triggered it. It sends its own states strictly one after another, the next
// only after an ACK for the previous one.
class ScriptedPeer {
 public:
  // `spoilt`: the peer's state that goes out once damaged, then whole.
  ScriptedPeer(uint8_t role, uint16_t port, uint32_t spoilt = 0)
      : role(role),
        other(role == DuelMessage::ROLE_HOST ? DuelMessage::ROLE_JOIN
                                             : DuelMessage::ROLE_HOST),
        self(SocketAddress::ipv4(FakeTransport::LOOPBACK, port)),
        spoilt(spoilt) {}

  // Records the transport, slot and socket of each send, then handles only datagrams addressed to
  // this peer.
  FakeTransport::Network network() {
    return [this](FakeTransport& transport, const FakeTransport::Sent& sent) {
      this->transport = &transport;
      slot = sent.slot;
      socket = sent.header.socketHandle;
      if (SocketAddress::of(sent.header.address) == self) {
        receive(sent.payload);
      }
    };
  }

  // A HELLO waiting for the host's socket in slot 0 before it exists.
  void helloInAdvance(FakeTransport& transport) {
    DuelMessage hello = message(DuelMessage::HELLO, 0, {});
    transport.file(0, FakeTransport::FIRST_SOCKET, self, hello.encode().data(),
                   uint32_t(hello.encode().size()));
  }

  // These counters are what the tests check after the run.
  uint32_t acked = 0;     // own states answered with the right checksum
  uint32_t intact = 0;    // the stand-in's states that came whole
  uint32_t damaged = 0;
  bool sawBye = false;

 private:
  DuelMessage message(uint8_t type, uint32_t sequence,
                      std::vector<uint8_t> body) const {
    DuelMessage m;
    m.type = type;
    m.role = role;
    m.sequence = sequence;
    m.body = std::move(body);
    return m;
  }

  void send(const DuelMessage& m) {
    std::vector<uint8_t> bytes = m.encode();
    transport->file(slot, socket, self, bytes.data(), uint32_t(bytes.size()));
  }

  void sendState(uint32_t sequence) {
    DuelMessage state = message(DuelMessage::STATE, sequence,
                                DuelMessage::state(role, sequence));
    if (sequence == spoilt) {
      DuelMessage bad = state;
      bad.body[bad.body.size() / 2] ^= 0x40;
      send(bad);
    }
    send(state);
  }

  void receive(const std::vector<uint8_t>& bytes) {
    DuelMessage m;
    if (!DuelMessage::decode(bytes, &m) || m.role != other) {
      ++damaged;
      return;
    }
    switch (m.type) {
      case DuelMessage::HELLO:
        send(message(DuelMessage::WELCOME, 0, {}));
        // Playing host, the peer answers HELLO with WELCOME and starts its states; playing the
        // joiner, it starts on WELCOME.
        start();
        break;
      case DuelMessage::WELCOME:
        start();
        break;
      case DuelMessage::STATE: {
        if (m.body != DuelMessage::state(other, m.sequence)) {
          ++damaged;
          break;
        }
        // A resent state is ACKed again but counted intact once.
        intact += !received[m.sequence];
        received[m.sequence] = true;
        uint32_t checksum = m.checksum();
        send(message(DuelMessage::ACK, m.sequence,
                     std::vector<uint8_t>((uint8_t*)&checksum,
                                          (uint8_t*)&checksum + 4)));
        break;
      }
      case DuelMessage::ACK: {
        // The expected checksum is rebuilt from the state it would have sent for `next`, rather
        // than stored.
        uint32_t expected =
            message(DuelMessage::STATE, next, DuelMessage::state(role, next))
                .checksum();
        if (m.sequence == next &&
            m.body == std::vector<uint8_t>((uint8_t*)&expected,
                                           (uint8_t*)&expected + 4)) {
          ++acked;
          // After the last ACK, next passes STATE_COUNT and no more states are sent.
          if (++next <= DuelMessage::STATE_COUNT) {
            sendState(next);
          }
        }
        break;
      }
      case DuelMessage::BYE:
        sawBye = true;
        send(message(DuelMessage::BYE, 0, {}));
        break;
    }
  }

  // The next == 0 guard stops a repeated HELLO or WELCOME from restarting the states.
  void start() {
    if (next == 0) {
      next = 1;
      sendState(1);
    }
  }

  uint8_t role;
  uint8_t other;
  SocketAddress self;
  uint32_t spoilt;
  FakeTransport* transport = nullptr;
  uint32_t slot = 0;
  uint32_t socket = 0;
  uint32_t next = 0;
  bool received[DuelMessage::STATE_COUNT + 1] = {};
};

class StandinDuelTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(transport.start()); }

  // Runs the real executable and keeps its output for the line checks. The checks are EXPECT, so a
  // failed start still leaves a result to report.
  DWORD run(const std::string& arguments) {
    ChildProcess game;
    DWORD exitCode = 0xDEAD;
    EXPECT_TRUE(game.start("drelk_standin.exe", arguments));
    EXPECT_TRUE(game.finish(RUN_MS, &exitCode)) << arguments;
    output = game.output();
    return exitCode;
  }

  FakeTransport transport;
  std::string output;
};

TEST_F(StandinDuelTest, JoinsAHostAndTradesEveryState) {
  ScriptedPeer host(DuelMessage::ROLE_HOST, 7000);
  transport.setNetwork(host.network());
  EXPECT_EQ(0u, run("join 127.0.0.1:7000")) << output;
  EXPECT_EQ(DuelMessage::STATE_COUNT, host.acked);
  EXPECT_EQ(DuelMessage::STATE_COUNT, host.intact);
  EXPECT_EQ(0u, host.damaged);
  EXPECT_TRUE(host.sawBye);
  // Each line only has to appear somewhere in the output; find does not check their order.
  const char* lines[] = {
      "join: bind(496,0.0.0.0:0) = 0",
      "join: > HELLO #0 20 bytes to 127.0.0.1:7000",
      "join: < WELCOME #0 20 bytes from 127.0.0.1:7000",
      "join: > STATE #3 1420 bytes to 127.0.0.1:7000",
      "join: < ACK #3 24 bytes from 127.0.0.1:7000",
      "join: < STATE #5 116 bytes from 127.0.0.1:7000",
      "join: > ACK #5 24 bytes to 127.0.0.1:7000",
      "join: closesocket(496) = 0, slot free",
      "join: exit 0 ok (5/5 states answered, 5/5 received intact)",
  };
  for (const char* line : lines) {
    EXPECT_NE(std::string::npos, output.find(line)) << line;
  }
}

TEST_F(StandinDuelTest, HostsAPlayerWhoSaysHello) {
  ScriptedPeer joining(DuelMessage::ROLE_JOIN, 7001);
  transport.setNetwork(joining.network());
  joining.helloInAdvance(transport);
  EXPECT_EQ(0u, run("host 7000")) << output;
  EXPECT_EQ(DuelMessage::STATE_COUNT, joining.acked);
  EXPECT_EQ(DuelMessage::STATE_COUNT, joining.intact);
  EXPECT_EQ(0u, joining.damaged);
  EXPECT_NE(std::string::npos,
            output.find("host: bind(496,0.0.0.0:7000) = 0"));
  EXPECT_NE(std::string::npos,
            output.find("host: > WELCOME #0 20 bytes to 127.0.0.1:7001"));
  EXPECT_NE(std::string::npos, output.find("host: exit 0 ok"));
}

TEST_F(StandinDuelTest, AStateThatCameDamagedFailsTheGameEvenWhenResent) {
  ScriptedPeer host(DuelMessage::ROLE_HOST, 7000, 2);
  transport.setNetwork(host.network());
  EXPECT_EQ(8u, run("join 127.0.0.1:7000")) << output;
  EXPECT_EQ(DuelMessage::STATE_COUNT, host.intact);
  EXPECT_NE(std::string::npos, output.find("join: exit 8 damaged (5/5 states "
                                           "answered, 5/5 received intact, 1 "
                                           "damaged)"));
}

}  // namespace
