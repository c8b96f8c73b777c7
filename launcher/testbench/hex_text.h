#ifndef DLAUNCH_HEX_TEXT_H
#define DLAUNCH_HEX_TEXT_H

#include <cstdint>
#include <cstdio>
#include <string>

// For the recording stand-ins' journals: a value in lower-case hexadecimal
// without prefix.
inline std::string HexText(uintptr_t value) {
  char text[24];
  snprintf(text, sizeof(text), "%lx", static_cast<unsigned long>(value));
  return text;
}

#endif
