// The stand-in game, the real program, started by the test as the
// transport starts the game: it inherits the device of a FakeTransport in
// the test's process, whose network echoes its datagrams or plays its peer.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "child_process.h"
#include "duel_message.h"
#include "fake_transport.h"
#include "standin_session.h"

namespace {

constexpr DWORD RUN_MS = 60000;
// The address every session and bench case names as its peer; the echo files each datagram back
// from the address its header names, so this is also the source that replies are expected from.
const SocketAddress PEER = SocketAddress::ipv4(FakeTransport::LOOPBACK, 7000);

// The process id makes the name differ between test runs at the same time, so they do not share a
// trace file; GetTempPathA's path ends with a backslash, so the name is appended directly.
std::string tempFile(const char* name) {
  char directory[MAX_PATH];
  GetTempPathA(MAX_PATH, directory);
  return std::string(directory) + name + "." +
         std::to_string(GetCurrentProcessId()) + ".txt";
}

std::string contentOf(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class DrelkStandinTest : public testing::Test {
 protected:
  // Each test writes its trace to the same path, so the file is removed after every test and a
  // later test cannot read an earlier one's lines.
  void TearDown() override { remove(trace.c_str()); }

  // Runs the stand-in with the arguments and --trace; its exit code.
  DWORD run(const std::string& arguments) {
    ChildProcess game;
    DWORD exitCode = 0xDEAD;
    EXPECT_TRUE(game.start("drelk_standin.exe",
                           arguments + " --trace \"" + trace + "\""));
    EXPECT_TRUE(game.finish(RUN_MS, &exitCode)) << arguments;
    // Kept in the fixture so that the tests can compare it with the trace and print it when an
    // expectation fails.
    output = game.output();
    return exitCode;
  }

  FakeTransport transport;
  std::string trace = tempFile("standin-trace");
  std::string output;
};

TEST_F(DrelkStandinTest, ASessionAgainstAnEchoPeerEndsWell) {
  ASSERT_TRUE(transport.start());
  EXPECT_EQ(0u, run("session 127.0.0.1:7000"));

  std::string text = contentOf(trace);
  output.erase(std::remove(output.begin(), output.end(), '\r'), output.end());
  EXPECT_EQ(output, text);
  const char* lines[] = {
      "session: attached to the node device\n",
      "session: socket(2,2,17) = 496, slot 0\n",
      "session: ioctlsocket(496,FIONBIO,1) = 0\n",
      "session: bind(496,0.0.0.0:0) = 0\n",
      "session: getsockname(496) = 0, 0.0.0.0:40000\n",
      "session: gethostbyname(localhost) = localhost 127.0.0.1, 1 address(es)\n",
      "session: inet_addr(127.0.0.1) = 127.0.0.1\n",
      "session: > #1 64 bytes to 127.0.0.1:7000\n",
      "session: < #1 64 bytes from 127.0.0.1:7000, intact\n",
      "session: < #5 2012 bytes from 127.0.0.1:7000, intact\n",
      "session: flush: result untouched\n",
      "session: closesocket(496) = 0, slot free\n",
      "session: wake-ups 16 for 8 calls\n",
      "session: exit 0 ok (7 datagrams sent, 7 back)\n",
  };
  // The expected lines must appear in this order, though not next to each other: `at` moves to
  // each match, so a line found only before its predecessor fails. A missing line leaves `at`
  // where it was, so the lines after it are still checked.
  size_t at = 0;
  for (const char* line : lines) {
    size_t found = text.find(line, at);
    EXPECT_NE(std::string::npos, found) << line << "in\n" << text;
    at = found == std::string::npos ? at : found;
  }

  std::vector<FakeTransport::Sent> sent = transport.sent();
  // The seven payload sizes in the order the session sends them; for example, the fifth is 2012
  // bytes, which matches the "< #5 2012 bytes" trace line above.
  uint32_t sizes[] = {64, 1400, 1, 512, 2012, 100, 200};
  ASSERT_EQ(7u, sent.size());
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(StandinSession::payload(uint32_t(i + 1), sizes[i]), sent[i].payload);
    EXPECT_EQ(PEER, SocketAddress::of(sent[i].header.address));
  }
}

TEST_F(DrelkStandinTest, TheBenchmarkTimesCheckedRoundTrips) {
  ASSERT_TRUE(transport.start());
  EXPECT_EQ(0u, run("bench 127.0.0.1:7000 30 1400")) << output;
  EXPECT_NE(std::string::npos, output.find("bench: bench 30 x 1400 bytes: median "));
  // 30 timed round trips plus 10 warm-up exchanges: 40 datagrams pass through the send queues.
  EXPECT_EQ(40u, transport.sent().size());  // with the warm-up
}

TEST_F(DrelkStandinTest, EachKindOfFailureHasItsExitCode) {
  struct Case {
    const char* what;
    const char* arguments;
    FakeTransport::Network network;  // null: the echo
    bool answering;
    DWORD exitCode;
  } cases[] = {
      {"the peer changes a byte", "session 127.0.0.1:7000",
       [](FakeTransport& t, const FakeTransport::Sent& s) {
         std::vector<uint8_t> back = s.payload;
         back[back.size() / 2] ^= 1;
         t.file(s.slot, s.header.socketHandle, PEER, back.data(),
                uint32_t(back.size()));
       },
       true, 8},
      {"an answer from elsewhere", "session 127.0.0.1:7000",
       [](FakeTransport& t, const FakeTransport::Sent& s) {
         t.file(s.slot, s.header.socketHandle,
                SocketAddress::ipv4(FakeTransport::LOOPBACK, 7001),
                s.payload.data(), uint32_t(s.payload.size()));
       },
       true, 8},
      {"no answer", "session 127.0.0.1:7000 --wait 300",
       [](FakeTransport&, const FakeTransport::Sent&) {}, true, 7},
      {"no reply to a socket call", "session 127.0.0.1:7000 --wait 300",
       nullptr, false, 3},
      {"a host that no look-up finds", "session nohost:7000", nullptr, true, 5},
      {"a silent host", "join 127.0.0.1:7000 --wait 500",
       [](FakeTransport&, const FakeTransport::Sent&) {}, true, 7},
  };
  ASSERT_TRUE(transport.start());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transport.setNetwork(c.network);
    transport.setAnswering(c.answering);
    DWORD start = GetTickCount();
    EXPECT_EQ(c.exitCode, run(c.arguments)) << output;
    // Each failing case must end well under RUN_MS; the small --wait values keep the peer's
    // silence from taking the default 10000 ms.
    EXPECT_LT(GetTickCount() - start, 10000u);
    // The next case starts with the request node back in its queue.
    transport.setAnswering(true);
    // The check polls for up to about one second (100 × 10 ms), until either of the two queues
    // holds a node.
    for (int i = 0; i < 100 && transport.queueCount(44) + transport.queueCount(45) == 0;
         ++i) {
      Sleep(10);
    }
  }
}

TEST_F(DrelkStandinTest, WithoutADeviceOrWithAWrongCommandLineItStopsAtOnce) {
  EXPECT_EQ(2u, run("session 127.0.0.1:7000"));
  EXPECT_NE(std::string::npos, output.find("session: exit 2 no device"));
  EXPECT_EQ(1u, run("session"));
  EXPECT_EQ(1u, run("dance 127.0.0.1:7000"));
}

}  // namespace
