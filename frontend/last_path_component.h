#ifndef TOLVANE_LAST_PATH_COMPONENT_H
#define TOLVANE_LAST_PATH_COMPONENT_H

#include <string>

// The text after the last "/"; the whole text when it has none, "" when it
// ends in "/".
inline std::string lastPathComponent(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

#endif
