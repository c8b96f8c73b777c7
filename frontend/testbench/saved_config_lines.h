#ifndef TOLVANE_SAVED_CONFIG_LINES_H
#define TOLVANE_SAVED_CONFIG_LINES_H

#include <functional>
#include <string>
#include <vector>

// For the tests of the configuration files: runs `save` in a fresh emulated
// console and returns the lines of the file it wrote at `path`. Records a test
// failure when the code does not end normally or the file does not end in a
// line feed.
std::vector<std::string> savedConfigLines(const std::function<void()>& save,
                                          const std::string& path);

#endif
