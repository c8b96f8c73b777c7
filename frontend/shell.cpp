/*
 * Each command is logged before runCommand starts it, so the log names a command even when that
 * command fails or never returns. quoteIfNeeded hands every value that is not plain to quote, so
 * both helpers yield the same escaping.
 */
#include "shell.h"

#include <cctype>
#include <cstring>

#include "file_ops.h"

int Shell::execute(const std::string& command) const {
  logger.log("EXECUTING SHELL: " + command);
  return runCommand(command);
}

std::string Shell::quote(const std::string& value) {
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"' || c == '$' || c == '`' || c == '\\')
      quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string Shell::quoteIfNeeded(const std::string& value) {
  // Starts false for an empty value, so "" comes back as "\"\"" and still counts as an argument
  // instead of vanishing.
  bool plain = !value.empty();
  for (char c : value)
    if (!std::isalnum(static_cast<unsigned char>(c)) &&
        !std::strchr("_./+,:@%=-", c))
      plain = false;
  return plain ? value : quote(value);
}
