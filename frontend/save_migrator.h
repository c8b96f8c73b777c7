#ifndef TOLVANE_SAVE_MIGRATOR_H
#define TOLVANE_SAVE_MIGRATOR_H

#include "shell.h"

// Moves save data left in the root directory into the game folders beside
// it.
class SaveMigrator {
 public:
  // Always 0.
  int migrate() const;

 private:
  Shell shell;
};

#endif
