/*
 * Logs the resolution and arguments, then acts on argument 1. With menuMusic "true" it kills
 * mplayer and may clean pipes or play music; gamemenu never returns, and every other word goes on
 * to runGameStart.
 */
#include "app.h"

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
    runMenuStart(menuMusic, argumentTail);
  runGameStart(commandWord, argumentTail);
}
