#ifndef TOLVANE_GAME_IDENTIFIER_H
#define TOLVANE_GAME_IDENTIFIER_H

#include <string>

#include "core_path_resolver.h"
#include "game_info.h"
#include "library.h"
#include "mounter.h"
#include "stock_system.h"

// Works out which game the stock menu started, which file is really played
// and by which core.
class GameIdentifier {
 public:
  // `coreName` is the core the command asked for ("fbalpha2012" for fba,
  // the core library named by retroarch's arguments, "" for xmame).
  GameInfo identifyGame(const std::string& coreName) const;

 private:
  Library library;
  StockSystem stockSystem;
  CorePathResolver corePathResolver;
  Mounter mounter;
};

#endif
