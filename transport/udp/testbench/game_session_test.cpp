// The whole road of a game: DRELKUDP.dll, loaded as the launcher loads it,
// starts the stand-in game drelk_standin.exe as the game, in a process of
// its own on the simulated device; this thread is the launcher's window
// thread; a real UDP echo peer on 127.0.0.1 checks every byte it gets, and
// the game every byte it gets back.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "drelkudp_library.h"
#include "echo_peer.h"
#include "launcher_window.h"
#include "standin_session.h"
#include "temporary_directory.h"

namespace {

constexpr DWORD GAME_MS = 60000;

std::string ContentOf(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The payloads of the session, in the order the game sends them.
std::vector<std::vector<uint8_t>> SessionPayloads() {
  std::vector<std::vector<uint8_t>> payloads;
  uint32_t number = 0;
  for (uint32_t size : StandinSession::ECHO_SIZES) {
    payloads.push_back(StandinSession::payload(++number, size));
  }
  for (uint32_t size : StandinSession::FLUSHED_SIZES) {
    payloads.push_back(StandinSession::payload(++number, size));
  }
  return payloads;
}

TEST(GameSessionTest, TheStandInGamePlaysASessionThroughTheTransportOverRealUdp) {
  DrelkudpLibrary library;
  ASSERT_TRUE(library.load(besideThisProgram("DRELKUDP.dll").c_str()));
  EchoPeer peer(SessionPayloads());
  ASSERT_TRUE(peer.ready());
  TemporaryDirectory directory;
  std::string trace = directory.file("trace.txt");
  ASSERT_EQ(std::string::npos, trace.find(' ')) << "the game's command line is unquoted";
  LauncherWindow window;

  int result = window.RunGame(
      library,
      {"dlaunch.exe", besideThisProgram("DRELKUDP.dll"),
       besideThisProgram("drelk_standin.exe"), "session", peer.address().text(),
       "--trace", trace, "--wait", "5000"},
      GAME_MS);
  peer.stop();

  EXPECT_EQ(0, result);
  std::string text = ContentOf(trace);
  EXPECT_NE(std::string::npos, text.find("session: exit 0 ok (7 datagrams sent, 7 back)"))
      << text;
  for (const char* step :
       {"ioctlsocket(", ",FIONBIO,1) = 0", "getsockname(",
        "gethostbyname(localhost) = ", "inet_addr(127.0.0.1) = 127.0.0.1",
        "flush: result untouched",
        ") = 0, slot free"}) {
    EXPECT_NE(std::string::npos, text.find(step)) << step << "\n" << text;
  }
  unsigned wakeUps = 0;
  unsigned calls = 0;
  size_t at = text.find("session: wake-ups ");
  ASSERT_NE(std::string::npos, at) << text;
  ASSERT_EQ(2, sscanf(text.c_str() + at, "session: wake-ups %u for %u calls",
                      &wakeUps, &calls));
  EXPECT_EQ(2 * calls, wakeUps);

  EXPECT_EQ(7u, peer.intact());
  EXPECT_EQ(0u, peer.wrong());
  EXPECT_TRUE(peer.allSeen());
  EXPECT_FALSE(window.forwarded.empty());
  for (const LauncherWindow::Forwarded& message : window.forwarded) {
    EXPECT_EQ(0, message.result) << "queue " << message.wParam;
  }
}

}  // namespace
