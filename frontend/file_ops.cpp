/*
 * Thin wrappers over stdio, stat() and system() for reading, writing and testing files and running
 * shell lines. Each one swallows its errors instead of reporting them.
 */
#include "file_ops.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

std::string readFile(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file)
    return "";
  std::string content;
  char buffer[4096];
  size_t n;
  // Reads in 4096-byte chunks until fread returns 0, so binary data and embedded NULs are kept.
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    content.append(buffer, n);
  std::fclose(file);
  return content;
}

std::string readStateFile(const std::string& path) {
  std::string content = readFile(path);
  // Drops one character, which is expected to be the newline. A file without a final newline loses
  // its last real character.
  if (!content.empty())
    content.pop_back();
  return content;
}

bool fileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

void writeFile(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file)
    return;
  std::fputs(text.c_str(), file);
  std::fclose(file);
}

int runCommand(const std::string& command) {
  // Flushes cout first, so lines printed before the command come out ahead of the command's own
  // output.
  std::cout.flush();
  return std::system(command.c_str());
}

bool isDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
