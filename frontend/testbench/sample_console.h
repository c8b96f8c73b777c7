#ifndef TOLVANE_SAMPLE_CONSOLE_H
#define TOLVANE_SAMPLE_CONSOLE_H

#include <string>

#include "emulated_console.h"

// A console as a user has it: firmware files, a stock game list, and a small
// library of the user's own games under /sdcard. Used by the tests of whole
// game and menu starts, the demo and the benchmark.
//
// Games (under /sdcard/roms_tolvane):
//   gba/Star Pilot.gba      own game; keymap and per-game settings
//   gba/Puzzle's & Co.gba   own game with an apostrophe and an ampersand
//   gb/Tetrix.gb            own game with a per-game core (tgbdual)
//   msdos/Dungeon           a directory game
//   scripts/hello.sh        a script game; writes /console/script-ran
// The stock menu's list holds two stock games; /usr/bin/fba is present and
// the firmware files are unknown ones, so records use the long layout.
namespace sample {

// The launch record the stock menu writes before a start: binary fields, the
// game path as a printable string, and its three flag bytes set to 1.
std::string launchRecord(const std::string& gamePath);

// A record of the stock menu's game list in the long layout: the marker
// bytes 0x00 0x02, the path and the name, zero-filled to 150 bytes.
std::string longRecord(const std::string& path, const std::string& name);

void installLibrary(EmulatedConsole& console);

// The id of a game of the user's own, from the machine's md5sum.
std::string gameId(EmulatedConsole& console, const std::string& folder,
                   const std::string& file);

// Whether `line` stands in `text` as a whole line.
bool hasLine(const std::string& text, const std::string& line);

// The path of the game's stub in /tmp.
std::string stubPath(EmulatedConsole& console, const std::string& folder,
                     const std::string& file);

}  // namespace sample

#endif
