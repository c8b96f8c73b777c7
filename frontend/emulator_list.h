#ifndef TOLVANE_EMULATOR_LIST_H
#define TOLVANE_EMULATOR_LIST_H

#include <map>
#include <string>
#include <vector>

#include "emulator.h"
#include "library.h"

// The emulators of tolvane.xml by folder, as they stand at construction.
// Only `emulator` elements with core, folder and suffix count; of several
// with the same folder the last one does.
class EmulatorList {
 public:
  EmulatorList();

  // A copy of the folder's emulator; the empty Emulator when there is none.
  Emulator find(const std::string& folder) const;
  // The folders in ascending byte order.
  std::vector<std::string> folders() const;

 private:
  Library library;
  std::map<std::string, Emulator> byFolder;
};

#endif
