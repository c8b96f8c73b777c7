#ifndef TOLVANE_CORE_NAMES_H
#define TOLVANE_CORE_NAMES_H

#include <cstdint>
#include <string>

// The djb2 hash with exclusive or, taken over the bytes from the last to
// the first.
uint32_t hashString(const char* text);

// Display names of libretro cores, as RetroArch names their remap
// directories.
class CoreNames {
 public:
  // The display name of the core library's file, "" for a core not known.
  std::string getCoreName(const std::string& corePath) const;
};

#endif
