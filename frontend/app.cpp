#include "app.h"

#include <cstdlib>

App::App(int argc, char** argv) : args(argc, argv) {}

void App::run() {
  std::string displayMode = stockSystem.currentResolution();
  std::string menuMusic = library.getSetting("menuMusic");
  logger.log("CURRENT-RESOLUTION: " + displayMode);
  logger.log("ARGUMENTS SENT:" + args.join());

  std::string argumentTail;
  for (int i = 2; i < args.count(); ++i)
    argumentTail += args.get(i);
  std::string commandWord = args.get(1);

  if (menuMusic == "true") {
    shell.execute("killall mplayer");
    if (commandWord == "deletepipes")
      runPipeCleaner();
    else if (commandWord == "music")
      playMusic();
  }
  if (commandWord == "gamemenu")
    runMenuStart(argumentTail);
  runGameStart(commandWord, argumentTail);
}

void App::runPipeCleaner() {
  std::exit(0);
}

void App::playMusic() {}

void App::runMenuStart(const std::string& argumentTail) {
  (void)argumentTail;
  std::exit(0);
}

void App::runGameStart(std::string commandWord,
                       const std::string& argumentTail) {
  (void)argumentTail;
  if (commandWord == "retroarch" || commandWord == "fba" ||
      commandWord == "xmame")
    std::exit(0);
}
