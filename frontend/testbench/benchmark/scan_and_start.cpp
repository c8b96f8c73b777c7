// Benchmark: the first-run scan of a large library and one start of a game
// of the user's own, each in an emulated console. Reports wall time,
// tolvane's own CPU time (its children apart) and the number of shell
// commands tolvane runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "emulated_console.h"
#include "sample_console.h"

namespace {

const int kFolders = 8;
const int kGamesPerFolder = 250;

// Every /bin/sh that tolvane itself starts is counted before it runs.
const char kCountingShell[] =
    "#!/bin/busybox sh\n"
    "[ \"$(cat /proc/$PPID/comm)\" = tolvane ] && echo >> /console/shell-count\n"
    "exec /bin/busybox sh \"$@\"\n";

// A firmware hook that notes the CPU time of the tolvane process that
// started it (through a shell): the nanoseconds it ran on a CPU, its
// children apart.
const char kNoteCpu[] =
    "tolvane=$PPID\n"
    "[ \"$(cat /proc/$tolvane/comm)\" = tolvane ] || tolvane=$(awk '{print $4}' /proc/$tolvane/stat)\n"
    "awk '{print $1}' /proc/$tolvane/schedstat > /console/cpu-ns\n";

double seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

struct Measure {
  double wall = 0, cpu = 0;
  int shells = 0;
};

Measure measure(EmulatedConsole& console, const std::vector<std::string>& arguments) {
  console.writeFile("/console/shell-count", "");
  auto start = std::chrono::steady_clock::now();
  ConsoleRun run = console.run(arguments, RunOptions{600});
  Measure m;
  m.wall = seconds(std::chrono::steady_clock::now() - start);
  if (run.status != 0)
    std::cerr << "tolvane ended with " << run.status << "\n" << run.errors;
  m.cpu = std::stod("0" + console.readFile("/console/cpu-ns")) / 1e9;
  std::string count = console.readFile("/console/shell-count");
  m.shells = static_cast<int>(std::count(count.begin(), count.end(), '\n'));
  return m;
}

}  // namespace

int main() {
  EmulatedConsole console;
  sample::installLibrary(console);
  std::ostringstream emulators;
  for (int f = 0; f < kFolders; ++f)
    emulators << "<emulator suffix=\"E" << f << "\" folder=\"folder" << f << "\" core=\"mgba\"/>";
  console.writeFile(std::string(EmulatedConsole::kRoot) + "/tolvane.xml",
                    "<tolvane><system/><emulators>" + emulators.str() + "</emulators></tolvane>");
  console.shell("cd /sdcard/roms_tolvane && for f in $(seq 0 " + std::to_string(kFolders - 1) +
                "); do mkdir -p folder$f; for g in $(seq 1 " + std::to_string(kGamesPerFolder) +
                "); do echo rom > \"folder$f/Game number $g.gba\"; done; done");
  console.shell("rm /bin/sh");  // a link to BusyBox: replace it, not its target
  console.writeFile("/bin/sh", kCountingShell, 0755);
  console.writeFile("/console/hooks/gamemenu", kNoteCpu);
  console.writeFile("/console/hooks/retroarch", kNoteCpu);

  const int games = kFolders * kGamesPerFolder;
  Measure scan = measure(console, {"gamemenu"});
  std::string list = console.readFile("/tmp/addgame_list");
  if (list.size() != 4 + 150u * (games + 2))
    std::cerr << "the list holds " << list.size() << " bytes, not all games\n";
  std::printf("first-run scan of %d games in %d folders\n", games, kFolders);
  std::printf("  wall %.3f s (%.3f ms per game), tolvane's own CPU %.3f s (%.3f ms per game), "
              "%d shell commands\n",
              scan.wall, 1000 * scan.wall / games, scan.cpu, 1000 * scan.cpu / games, scan.shells);

  console.writeFile("/tmp/retro_tmp",
                    sample::launchRecord(sample::stubPath(console, "folder3", "Game number 42.gba")));
  Measure start = measure(console, {"retroarch", "-f", "-c", "x", "-L", "/usr/lib/libretro/mgba_libretro.so"});
  std::printf("one start of an own game\n");
  std::printf("  wall %.3f s, tolvane's own CPU %.4f s, %d shell commands\n", start.wall, start.cpu,
              start.shells);
  return 0;
}
