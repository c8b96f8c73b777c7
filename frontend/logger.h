#ifndef TOLVANE_LOGGER_H
#define TOLVANE_LOGGER_H

#include <string>

// The program's log: one line per message on standard output.
class Logger {
 public:
  // Writes the text and a line feed, then flushes, so that the line stands
  // before whatever the next shell command prints.
  void log(const std::string& text) const;
};

#endif
