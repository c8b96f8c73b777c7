// The game start: retroarch, fba and xmame.
#include <cstdlib>

#include "app.h"

void App::runGameStart(std::string commandWord,
                       const std::string& argumentTail) {
  (void)argumentTail;
  if (commandWord == "retroarch" || commandWord == "fba" ||
      commandWord == "xmame")
    std::exit(0);
}
