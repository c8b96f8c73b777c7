#ifndef TOLVANE_APP_H
#define TOLVANE_APP_H

#include <string>

#include "arguments.h"
#include "extra_setup.h"
#include "game_info.h"
#include "library.h"
#include "logger.h"
#include "logo_override.h"
#include "mounter.h"
#include "retro_arch_setup.h"
#include "save_migrator.h"
#include "shell.h"
#include "stock_system.h"

const int DEFAULT_MUSIC_PICKS = 10;
const char DEFAULT_MUSIC_VOLUME[] = "100";
const unsigned PIPE_CLEANER_INTERVAL_US = 100;

// The application: carries out the one command word of this process.
// Constructing it parses tolvane.xml twice (for the RetroArch set-up and for
// the settings read here), creating the file first when it is missing.
class App {
 public:
  App(int argc, char** argv);

  // Either returns or ends the process with exit status 0.
  void run();

 private:
  // The branches of run(), one per command word; each lives in a source
  // file of its own (app_music.cpp, app_menu_start.cpp, app_game_start.cpp).
  [[noreturn]] void runPipeCleaner();
  void playMusic();
  [[noreturn]] void runMenuStart(const std::string& menuMusic,
                                 const std::string& argumentTail);
  void runGameStart(std::string commandWord, const std::string& argumentTail);
  void mountOwnGame(const GameInfo& game);

  Arguments args;
  LogoOverride logoOverride;
  Mounter mounter;
  RetroArchSetup retroArchSetup;
  ExtraSetup extraSetup;
  SaveMigrator saveMigrator;
  Shell shell;
  StockSystem stockSystem;
  Logger logger;
  Library library;
};

#endif
