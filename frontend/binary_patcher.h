#ifndef TOLVANE_BINARY_PATCHER_H
#define TOLVANE_BINARY_PATCHER_H

#include <string>

#include "logger.h"

// Overwrites bytes of a file in place with printf and dd.
class BinaryPatcher {
 public:
  // Writes `count` bytes of what printf makes of `byteText` (such as "\x00")
  // at `offset`, leaving the rest of the file as it was. Always returns 0.
  int patch(const std::string& path, long offset, long count,
            const std::string& byteText) const;

 private:
  Logger logger;
};

#endif
