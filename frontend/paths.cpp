/*
 * Finds the program's root directory: from /tmp/tolvane_root when that file exists, otherwise from
 * the running executable's directory.
 */
#include "paths.h"

#include <libgen.h>
#include <unistd.h>

#include <vector>

#include "file_ops.h"

std::string Paths::rootDir() const {
  const char* rootFile = "/tmp/tolvane_root";
  if (fileExists(rootFile))
    return readStateFile(rootFile);
  return executableDir();
}

std::string Paths::executableDir() const {
  char target[512];
  ssize_t length = readlink("/proc/self/exe", target, sizeof target);
  // An unreadable link leaves an empty path, which dirname turns into ".".
  if (length < 0)
    length = 0;
  // dirname() wants a terminated, writable copy.
  std::vector<char> path(target, target + length);
  path.push_back('\0');
  return dirname(path.data());
}

std::string Paths::coresDir() const {
  return rootDir() + "/cores/";
}
