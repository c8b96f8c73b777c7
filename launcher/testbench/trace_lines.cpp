/*
 * Reads a text file line by line for test checks: each line is kept without its newline, and an
 * unreadable file gives an empty list because getline fails at once.
 */
#include "trace_lines.h"

#include <fstream>

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    lines.push_back(line);
  }
  return lines;
}

std::string LastLine(const std::string& path) {
  std::vector<std::string> lines = Lines(path);
  return lines.empty() ? std::string() : lines.back();
}

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}
