/*
 * Reads string resources from the program's own module. AfxLoadDocString loads one such string and
 * returns the newline-separated part at the given index.
 */
#include "resource_strings.h"

std::string AfxLoadString(UINT id) {
  char text[512];
  int length = LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof(text));
  return std::string(text, length > 0 ? length : 0);
}

std::string AfxLoadDocString(UINT id, int index) {
  std::string all = AfxLoadString(id);
  size_t start = 0;
  for (int part = 0; part < index; ++part) {
    start = all.find('\n', start);
    if (start == std::string::npos) {
      return std::string();
    }
    ++start;
  }
  // When no newline follows, find gives npos and substr takes the rest. For "A\nB\nC" with index
  // 1, start is 2 and the result is "B".
  return all.substr(start, all.find('\n', start) - start);
}
