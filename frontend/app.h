#ifndef TOLVANE_APP_H
#define TOLVANE_APP_H

#include <string>

#include "arguments.h"
#include "library.h"
#include "logger.h"
#include "mounter.h"
#include "shell.h"
#include "stock_system.h"

// The application: carries out the one command word of this process.
class App {
 public:
  App(int argc, char** argv);

  // Either returns or ends the process with exit status 0.
  void run();

 private:
  // The branches of run(), one per command word.
  void runPipeCleaner();
  void playMusic();
  void runMenuStart(const std::string& argumentTail);
  void runGameStart(std::string commandWord, const std::string& argumentTail);

  Arguments args;
  Mounter mounter;
  Shell shell;
  StockSystem stockSystem;
  Logger logger;
  Library library;
};

#endif
