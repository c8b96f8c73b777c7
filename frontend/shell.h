#ifndef TOLVANE_SHELL_H
#define TOLVANE_SHELL_H

#include <string>

#include "logger.h"

// Runs logged shell commands.
class Shell {
 public:
  // Logs "EXECUTING SHELL: " and the command, then runs it through /bin/sh
  // and returns its status.
  int execute(const std::string& command) const;

  // The value between double quotes, ready to paste into a command. Only the
  // characters the shell still interprets inside double quotes (", $, `, \)
  // are escaped, so an ordinary path reads "path", byte for byte.
  static std::string quote(const std::string& value);

  // For the places where a command takes a value bare: a value made only of
  // characters the shell takes literally (letters, digits and _./+,:@%=-)
  // comes back unchanged; any other value is quoted, so it stays one word.
  static std::string quoteIfNeeded(const std::string& value);

 private:
  Logger logger;
};

#endif
