#ifndef TOLVANE_ROM_STUB_WRITER_H
#define TOLVANE_ROM_STUB_WRITER_H

#include <string>

#include "emulator.h"

// Writes a game's stub /tmp/<id>.zip, the file the stock menu starts, which
// names the real game file and its core:
//   <?xml version="1.0" encoding="UTF-8" standalone="no"?>
//   <rom core="CORES_DIR/CORE" path="GAME"/>
class RomStubWriter {
 public:
  // Writes nothing when the stub cannot be created.
  void write(const std::string& id, const std::string& coresDir,
             const Emulator& emulator, const std::string& gamePath) const;
};

#endif
