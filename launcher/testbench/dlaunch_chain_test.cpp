// The Windows half end to end: the real dlaunch.exe runs the real
// DRELKUDP.dll, which drives the simulated node device (its nodvxd.dll) and
// starts the stand-in game drelk_standin, which plays over real UDP on
// 127.0.0.1. The game checks every datagram it takes and writes its outcome
// as the last line of its trace; dlaunch's exit code is the launch's.
#include <winsock2.h>

#include <tlhelp32.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "dlaunch_process.h"
#include "loopback_port.h"
#include "trace_lines.h"

namespace {

constexpr DWORD RUN_LIMIT = 60000;
const char TIMED_OUT[] = "ZPDOSGAM::Timed-out waiting for helper thread to die.";

// A peer on 127.0.0.1 that sends every datagram back to where it came from
// and keeps the sizes it received.
class EchoPeer {
 public:
  EchoPeer() {
    socket_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    int length = sizeof(address);
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { echo(); });
  }
  ~EchoPeer() {
    closesocket(socket_);  // ends the receive
    thread_.join();
  }

  int port() const { return port_; }
  // Once the game has ended.
  const std::vector<int>& sizes() const { return sizes_; }

 private:
  void echo() {
    std::vector<char> buffer(4096);
    for (;;) {
      sockaddr_in from = {};
      int fromLength = sizeof(from);
      int n = recvfrom(socket_, buffer.data(), int(buffer.size()), 0,
                       reinterpret_cast<sockaddr*>(&from), &fromLength);
      if (n < 0) {
        return;
      }
      sizes_.push_back(n);
      sendto(socket_, buffer.data(), n, 0, reinterpret_cast<sockaddr*>(&from),
             fromLength);
    }
  }

  SOCKET socket_;
  int port_ = 0;
  std::vector<int> sizes_;
  std::thread thread_;
};

// Processes of this name (an exe's file name), wherever they were started.
int ProcessesNamed(const std::string& name) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof(entry);
  int count = 0;
  for (BOOL more = Process32First(snapshot, &entry); more;
       more = Process32Next(snapshot, &entry)) {
    count += lstrcmpiA(entry.szExeFile, name.c_str()) == 0;
  }
  CloseHandle(snapshot);
  return count;
}

// A folder beside the tests with copies of some of the files beside them:
// dlaunch run from there finds only what was copied.
std::string FolderWith(const std::string& name,
                       const std::vector<std::string>& files) {
  std::string folder = DlaunchProcess::besideTests(name);
  CreateDirectoryA(folder.c_str(), nullptr);
  for (const std::string& file : files) {
    CopyFileA(DlaunchProcess::besideTests(file).c_str(),
              (folder + "\\" + file).c_str(), FALSE);
  }
  return folder;
}

class DlaunchChainTest : public testing::Test {
 protected:
  void SetUp() override {
    WSADATA data;
    ASSERT_EQ(0, WSAStartup(MAKEWORD(2, 2), &data));
  }
  void TearDown() override { WSACleanup(); }

  // A trace file of this test's own, in the current directory, where the
  // game is started; its name has no blank, as the game's command line
  // needs.
  static std::string Trace(const std::string& name) {
    std::string path = "chain-" + name + ".trace";
    DeleteFileA(path.c_str());
    return path;
  }
};

TEST_F(DlaunchChainTest, ASessionAgainstAnEchoPeerEndsWithExitCodeZero) {
  EchoPeer peer;
  std::string trace = Trace("session");
  DlaunchProcess dlaunch;
  ASSERT_TRUE(dlaunch.start({"DRELKUDP.dll", "drelk_standin", "session",
                             "127.0.0.1:" + std::to_string(peer.port()),
                             "--trace", trace}));
  DWORD exitCode = 0xDEAD;
  ASSERT_TRUE(dlaunch.finish(RUN_LIMIT, &exitCode));

  EXPECT_EQ(0u, exitCode);
  EXPECT_EQ(0u, LastLine(trace).find("session: exit 0 ok")) << LastLine(trace);
  std::vector<int> sent = {64, 1400, 1, 512, 2012, 100, 200};
  EXPECT_EQ(sent, peer.sizes());
}

TEST_F(DlaunchChainTest, TwoPlayersOverUdpBothEndWithExitCodeZero) {
  std::string port = std::to_string(FreeLoopbackPort());
  std::string hostTrace = Trace("host");
  std::string joinTrace = Trace("join");
  DlaunchProcess host, join;
  ASSERT_TRUE(host.start({"DRELKUDP.dll", "drelk_standin", "host", port,
                          "--trace", hostTrace}));
  ASSERT_TRUE(join.start({"DRELKUDP.dll", "drelk_standin", "join",
                          "127.0.0.1:" + port, "--trace", joinTrace}));
  // Both windows open while the games play.
  EXPECT_NE(nullptr, host.waitForFrame(RUN_LIMIT));
  EXPECT_NE(nullptr, join.waitForFrame(RUN_LIMIT));

  DWORD hostExit = 0xDEAD, joinExit = 0xDEAD;
  ASSERT_TRUE(host.finish(RUN_LIMIT, &hostExit));
  ASSERT_TRUE(join.finish(RUN_LIMIT, &joinExit));
  EXPECT_EQ(0u, hostExit);
  EXPECT_EQ(0u, joinExit);
  for (const std::string& trace : {hostTrace, joinTrace}) {
    std::vector<std::string> lines = Lines(trace);
    ASSERT_FALSE(lines.empty()) << trace;
    EXPECT_NE(std::string::npos, lines.back().find(": exit 0 ok"))
        << trace << ": " << lines.back();
    // Every game state that came in was intact.
    EXPECT_TRUE(Contains(lines, "< STATE #5")) << trace;
    EXPECT_FALSE(Contains(lines, "not intact")) << trace;
  }
}

TEST_F(DlaunchChainTest, WithoutTheBridgeBesideTheTransportTheExitCodeIsOne) {
  std::string folder = FolderWith(
      "chain-no-bridge", {"dlaunch.exe", "DRELKUDP.dll", "drelk_standin.exe"});
  DlaunchProcess dlaunch;
  ASSERT_TRUE(dlaunch.start({"DRELKUDP.dll", "drelk_standin", "session",
                             "127.0.0.1:9"},
                            "dlaunch.exe", folder));
  DWORD exitCode = 0xDEAD;
  ASSERT_TRUE(dlaunch.finish(RUN_LIMIT, &exitCode));
  EXPECT_EQ(1u, exitCode);  // GameDLLInit gave 3: no bridge
}

TEST_F(DlaunchChainTest, AWrongLibraryPathGivesExitCodeThree) {
  DlaunchProcess dlaunch;
  ASSERT_TRUE(dlaunch.start({"C:\\nowhere\\DRELKUDP.dll", "drelk_standin",
                             "session", "127.0.0.1:9"}));
  DWORD exitCode = 0xDEAD;
  ASSERT_TRUE(dlaunch.finish(RUN_LIMIT, &exitCode));
  EXPECT_EQ(3u, exitCode);
}

// The game waits for a host that never answers; the launcher's window is
// closed from outside. The launcher waits five seconds for its launch
// thread, says so, and ends with 0; the device goes with its process, and
// the game with the device: nothing is left running.
TEST_F(DlaunchChainTest, AGameThatNeverAnswersEndsWithTheClosedWindow) {
  // A copy of the game under a name of this test's own, to count it.
  ASSERT_TRUE(CopyFileA(DlaunchProcess::besideTests("drelk_standin.exe").c_str(),
                        DlaunchProcess::besideTests("lonely.exe").c_str(),
                        FALSE));
  std::string trace = Trace("lonely");
  DlaunchProcess dlaunch;
  ASSERT_TRUE(dlaunch.start({"DRELKUDP.dll", "lonely", "join",
                             "127.0.0.1:" + std::to_string(FreeLoopbackPort()),
                             "--wait", "120000", "--trace", trace}));
  HWND frame = dlaunch.waitForFrame(RUN_LIMIT);
  ASSERT_NE(nullptr, frame);
  ASSERT_TRUE(WaitUntil([&] { return Contains(Lines(trace), "> HELLO"); },
                        RUN_LIMIT))
      << "the game never started";
  ASSERT_EQ(1, ProcessesNamed("lonely.exe"));

  DWORD start = GetTickCount();
  PostMessageA(frame, WM_CLOSE, 0, 0);
  HWND box = dlaunch.waitForDialog("Launching Drelk", 20000);
  ASSERT_NE(nullptr, box);
  DWORD waited = GetTickCount() - start;
  EXPECT_EQ(TIMED_OUT, MessageBoxText(box));
  EXPECT_GE(waited, 4500u);
  EXPECT_LT(waited, 15000u);
  DismissDialog(box);

  DWORD exitCode = 0xDEAD;
  ASSERT_TRUE(dlaunch.finish(RUN_LIMIT, &exitCode));
  EXPECT_EQ(0u, exitCode);
  EXPECT_TRUE(WaitUntil([] { return ProcessesNamed("lonely.exe") == 0; }, 10000))
      << "the game is still running";
  EXPECT_EQ(0u, LastLine(trace).find("join: exit ")) << LastLine(trace);
  EXPECT_EQ(std::string::npos, LastLine(trace).find("exit 0")) << LastLine(trace);
}

}  // namespace
