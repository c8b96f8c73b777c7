/*
 * Writes each line, headed by the role, to standard output and to the file when one is open,
 * flushing both at once; the destructor closes the file.
 */
#include "standin_trace.h"

StandinTrace::~StandinTrace() {
  if (file) {
    fclose(file);
  }
}

bool StandinTrace::openFile(const std::string& path) {
  file = fopen(path.c_str(), "w");
  return file != nullptr;
}

void StandinTrace::line(const std::string& text) {
  std::string whole = role + ": " + text + "\n";
  fputs(whole.c_str(), stdout);
  fflush(stdout);
  if (file) {
    fputs(whole.c_str(), file);
    fflush(file);
  }
}
