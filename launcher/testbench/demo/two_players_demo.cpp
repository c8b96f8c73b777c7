// The Windows half of the demo: two players of Drelk over UDP on 127.0.0.1.
// Two dlaunch.exe processes, each with DRELKUDP.dll and the simulated node
// device's nodvxd.dll (a device of its own in each process), start the
// stand-in game drelk_standin, one as the host and one as the player who
// joins. The games talk to each other through their devices' queues, their
// transports and Winsock. Prints the command lines, both games' traces, the
// path of a screenshot of the host's launcher window (PNG) and both exit
// codes. The games write their traces on the standard output that they
// inherit through the launchers, so the two traces show interleaved, as the
// games play. Runs from the game folder that holds the four files
// (build/win32/windows_half): the launchers and games start there, and the
// traces are written there; the screenshot goes beside this program.
#include <winsock2.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dlaunch_process.h"
#include "loopback_port.h"
#include "png_file.h"
#include "trace_lines.h"
#include "window_pixels.h"

namespace {

constexpr DWORD RUN_LIMIT = 60000;

// The window as the screen shows it (no other window covers it yet).
bool Screenshot(HWND window, const std::string& path) {
  RECT area;
  GetWindowRect(window, &area);
  int width = area.right - area.left;
  int height = area.bottom - area.top;
  HDC screen = GetDC(nullptr);
  std::vector<uint32_t> pixels =
      CopyPixels(screen, area.left, area.top, width, height);
  ReleaseDC(nullptr, screen);
  return WritePng(path, width, height, pixels);
}

std::string CommandLine(const std::vector<std::string>& arguments) {
  std::string line = "dlaunch.exe";
  for (const std::string& argument : arguments) {
    line += " " + argument;
  }
  return line;
}

// The last line of a game's trace: its outcome.
std::string Outcome(const std::string& trace) {
  std::string last = LastLine(trace);
  return last.empty() ? "(no trace)" : last;
}

// A path as Wine's drive Z: gives it, as the Linux side sees it.
std::string LinuxPath(std::string path) {
  if (path.compare(0, 2, "Z:") == 0 || path.compare(0, 2, "z:") == 0) {
    path.erase(0, 2);
  }
  for (char& c : path) {
    c = c == '\\' ? '/' : c;
  }
  return path;
}

}  // namespace

int main() {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  std::string port = std::to_string(FreeLoopbackPort());
  const std::string hostTrace = "demo-host.trace";
  const std::string joinTrace = "demo-join.trace";
  DeleteFileA(hostTrace.c_str());
  DeleteFileA(joinTrace.c_str());
  std::vector<std::string> hostArguments = {
      "DRELKUDP.dll", "drelk_standin", "host", port, "--trace", hostTrace};
  std::vector<std::string> joinArguments = {
      "DRELKUDP.dll", "drelk_standin", "join", "127.0.0.1:" + port,
      "--trace", joinTrace};

  printf("the host:             %s\n", CommandLine(hostArguments).c_str());
  printf("the player who joins: %s\n", CommandLine(joinArguments).c_str());
  fflush(stdout);

  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  DlaunchProcess host, join;
  if (!host.start(hostArguments, "dlaunch.exe", folder)) {
    printf("dlaunch.exe did not start\n");
    return 1;
  }
  HWND frame = host.waitForFrame(RUN_LIMIT);
  bool waiting = WaitUntil(
      [&] { return Contains(Lines(hostTrace), "waiting for a HELLO"); },
      RUN_LIMIT);
  std::string shot = DlaunchProcess::besideTests("two-players-host.png");
  if (frame && waiting) {
    Sleep(300);  // the window's first paint
    if (Screenshot(frame, shot)) {
      printf("\nthe host's launcher window, \"%s\", while its game waits: %s\n\n",
             WindowText(frame).c_str(), LinuxPath(shot).c_str());
    }
  }
  join.start(joinArguments, "dlaunch.exe", folder);

  DWORD hostExit = 0xDEAD, joinExit = 0xDEAD;
  bool hostEnded = host.finish(RUN_LIMIT, &hostExit);
  bool joinEnded = join.finish(RUN_LIMIT, &joinExit);
  printf("\nthe host's game:             %s\n", Outcome(hostTrace).c_str());
  printf("the joining player's game:   %s\n", Outcome(joinTrace).c_str());
  printf("exit codes of the launchers: host %s, player who joins %s\n",
         hostEnded ? std::to_string(hostExit).c_str() : "(did not end)",
         joinEnded ? std::to_string(joinExit).c_str() : "(did not end)");
  return hostEnded && joinEnded && hostExit == 0 && joinExit == 0 ? 0 : 1;
}
