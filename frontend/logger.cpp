/*
 * Prints each log message as its own line and flushes standard output straight away.
 */
#include "logger.h"

#include <iostream>

void Logger::log(const std::string& text) const {
  std::cout << text << '\n' << std::flush;
}
