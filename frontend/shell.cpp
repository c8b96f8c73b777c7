#include "shell.h"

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
