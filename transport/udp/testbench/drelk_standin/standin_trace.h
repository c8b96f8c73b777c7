#ifndef NODVXD_STANDIN_TRACE_H
#define NODVXD_STANDIN_TRACE_H

#include <cstdio>
#include <string>

// The stand-in game's trace: short lines, each headed by the game's role
// ("host: …"), on standard output and, when asked, in a file, flushed line
// by line so that a game that dies leaves what it did.
class StandinTrace {
 public:
  explicit StandinTrace(const std::string& role) : role(role) {}
  ~StandinTrace();
  StandinTrace(const StandinTrace&) = delete;
  StandinTrace& operator=(const StandinTrace&) = delete;

  // Creates or empties the file; false when it cannot be written.
  bool openFile(const std::string& path);
  void line(const std::string& text);

 private:
  std::string role;
  FILE* file = nullptr;
};

#endif
