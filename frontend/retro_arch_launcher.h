#ifndef TOLVANE_RETRO_ARCH_LAUNCHER_H
#define TOLVANE_RETRO_ARCH_LAUNCHER_H

#include <string>

#include "core_names.h"
#include "game_info.h"
#include "library.h"
#include "logger.h"
#include "paths.h"
#include "retro_arch_ini.h"
#include "retro_arch_options.h"
#include "shell.h"
#include "stock_system.h"

// Turns one game start into one run of RetroArch: looks up the game's
// settings, writes the configuration and core options, installs the keymap
// and runs RetroArch until it exits.
class RetroArchLauncher {
 public:
  RetroArchLauncher();

  void setGame(GameInfo game);
  void setCore(const std::string& corePath);
  void launch();

 private:
  // The setting for this game: its rom element first, then its core's
  // emulator element, then the system settings; the first non-empty wins.
  std::string getEntry(const std::string& key, const std::string& romKey) const;

  // Steps of launch(), in the order they run.
  void applyDisplaySettings(const std::string& romKey);
  void applyScanlines(const std::string& romKey);
  void installKeymap(const std::string& romKey);
  void applyVideoSettings(const std::string& romKey);
  // Copies `customPath` over the file when it names one, else saves `config`.
  void writeConfig(const RetroArchConfigAbstract& config,
                   const std::string& customPath) const;

  std::string launchArgument;
  Paths paths;
  StockSystem stockSystem;
  Library library;
  Logger logger;
  Shell shell;
  CoreNames coreNames;
  GameInfo game;
  std::string core;
  RetroArchIni ini;
  RetroArchOptions options;
};

#endif
