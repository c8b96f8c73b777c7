// Shows tolvane at work in an emulated console: boots a console, runs the
// menu command as the firmware would, and prints what the program logged.
#include <iostream>

#include "emulated_console.h"

namespace {

void section(const std::string& title) {
  std::cout << "\n=== " << title << " ===\n";
}

}  // namespace

int main() {
  EmulatedConsole console;
  console.writeFile("/tmp/drm_mode.cfg", "1280x720\n");
  console.writeFile("/sys/class/drm/card0-HDMI-A-1/status", "connected\n");

  section("/tmp/tolvane gamemenu");
  ConsoleRun run = console.run({"gamemenu"});
  std::cout << run.output << run.errors << "(exit status " << run.status << ")\n";

  section(std::string(EmulatedConsole::kRoot) + "/tolvane.xml, created on first start");
  std::cout << console.readFile(std::string(EmulatedConsole::kRoot) + "/tolvane.xml");

  section("firmware programs called");
  std::string journal = console.journal();
  std::cout << (journal.empty() ? "(none)\n" : journal);
  return run.status == 0 ? 0 : 1;
}
