#ifndef TOLVANE_MOUNTER_H
#define TOLVANE_MOUNTER_H

#include <string>

#include "logger.h"
#include "shell.h"

// Bind mounts and unmounts through logged shell commands.
class Mounter {
 public:
  void bindMount(const std::string& source, const std::string& target) const;
  void unmount(const std::string& path) const;
  // Whether something is mounted on the path, as /proc/self/mountinfo tells.
  bool isMountPoint(const std::string& path) const;

 private:
  Logger logger;
  Shell shell;
};

#endif
