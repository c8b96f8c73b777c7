#ifndef TOLVANE_PATHS_H
#define TOLVANE_PATHS_H

#include <string>

// The program's directories.
class Paths {
 public:
  // The content of /tmp/tolvane_root less its last character; without that
  // file, the directory of the program file.
  std::string rootDir() const;

  // The directory of /proc/self/exe; "." when the link cannot be read, so the
  // program stays in the directory it was started in.
  std::string executableDir() const;

  // The root directory followed by "/cores/".
  std::string coresDir() const;
};

#endif
