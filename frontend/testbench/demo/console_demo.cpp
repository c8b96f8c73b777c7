// Shows tolvane at work in an emulated console: a console with a small
// library of the user's own games boots, the menu command prepares it and
// lists the games in the stock menu, and the "user" starts one of them from
// that menu. Prints tolvane's log and what the (fake) RetroArch received.
#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <sstream>

#include "emulated_console.h"
#include "sample_console.h"

namespace {

void section(const std::string& title) {
  std::cout << "\n=== " << title << " ===\n";
}

// The lines of a configuration file for the given keys.
void showKeys(const std::string& config, std::initializer_list<const char*> keys) {
  std::istringstream lines(config);
  for (std::string line; std::getline(lines, line);)
    for (const char* key : keys)
      if (line.rfind(std::string(key) + " = ", 0) == 0)
        std::cout << "  " << line << "\n";
}

}  // namespace

int main() {
  EmulatedConsole console;
  sample::installLibrary(console);
  const std::string game = "Star Pilot (GBA)";
  console.writeFile("/console/menu-choice", game);

  section("the library: " + std::string(EmulatedConsole::kRoot) + "/../roms_tolvane");
  std::cout << console.shell("cd /sdcard/roms_tolvane && find . -mindepth 2 -maxdepth 2 | sort").output;

  section("/tmp/tolvane gamemenu  (first run after boot; the user starts \"" + game + "\")");
  ConsoleRun run = console.run({"gamemenu"});
  std::cout << run.output << "(exit status " << run.status << ")\n";

  section("the stock menu's game list /tmp/addgame_list, as the menu reads it");
  std::cout << console.shell("strings -n 1 /tmp/addgame_list | paste - -").output;

  section("firmware programs called");
  std::cout << console.journal();

  section("what RetroArch received");
  std::string config = console.readFile("/console/retroarch/config");
  std::string options = console.readFile("/console/retroarch/options");
  std::cout << "configuration /tmp/retroarch.cfg (" << std::count(config.begin(), config.end(), '\n')
            << " lines), some telling ones:\n";
  showKeys(config, {"system_directory", "aspect_ratio_index", "video_smooth", "input_overlay",
                    "input_overlay_opacity", "input_remapping_directory", "core_options_path"});
  std::cout << "core options /tmp/tolvane-options.cfg: "
            << std::count(options.begin(), options.end(), '\n') << " lines\n";
  std::cout << "remap files:\n" << console.readFile("/console/retroarch/remappings");
  std::cout << "the game at the stub path: \"" << console.readFile("/console/retroarch/content") << "\"\n";

  section("mounts in /tmp and over the stock logos (the next gamemenu undoes the game's)");
  for (const std::string& point : console.mountPoints())
    if (point.rfind("/tmp/", 0) == 0 || point.rfind("/usr/retroarch", 0) == 0)
      std::cout << "  " << point << "\n";
  return run.status == 0 ? 0 : 1;
}
