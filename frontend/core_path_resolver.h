#ifndef TOLVANE_CORE_PATH_RESOLVER_H
#define TOLVANE_CORE_PATH_RESOLVER_H

#include <string>

#include "paths.h"

// Turns a core name into the path of its libretro library: the root's own
// cores directory first, the firmware's /usr/lib/libretro/ otherwise.
class CorePathResolver {
 public:
  std::string getCorePath(const std::string& coreName) const;

 private:
  Paths paths;
};

#endif
