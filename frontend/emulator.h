#ifndef TOLVANE_EMULATOR_H
#define TOLVANE_EMULATOR_H

#include <string>

// One emulator of tolvane.xml: the folder of its games under roms_tolvane,
// the libretro core that plays them and the suffix added to their names in
// the stock menu.
struct Emulator {
  std::string folder;
  std::string core;
  std::string suffix;
};

#endif
