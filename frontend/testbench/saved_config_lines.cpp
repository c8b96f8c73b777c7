#include "saved_config_lines.h"

#include <sstream>

#include <gtest/gtest.h>

#include "emulated_console.h"

std::vector<std::string> savedConfigLines(const std::function<void()>& save,
                                          const std::string& path) {
  EmulatedConsole console;
  ConsoleRun run = console.inside(save);
  EXPECT_EQ(0, run.status) << run.errors;
  std::string file = console.readFile(path);
  EXPECT_TRUE(!file.empty() && file.back() == '\n') << path;
  std::vector<std::string> lines;
  std::istringstream stream(file);
  for (std::string line; std::getline(stream, line);)
    lines.push_back(line);
  return lines;
}
