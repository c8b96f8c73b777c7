#ifndef NODVXD_CHILD_PROCESS_H
#define NODVXD_CHILD_PROCESS_H

#include <windows.h>

#include <string>

// For tests: the path of a file in the test program's directory.
std::string besideThisProgram(const std::string& file);

// For tests: a program beside the test program, or elsewhere, run as a
// process of its own with its standard output caught. A process still
// running when the test is done is ended.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts the program (a file name in the test program's directory) with
  // the arguments; it inherits this process's environment.
  bool start(const std::string& program, const std::string& arguments);
  // Starts the program at `path` with the arguments in the current directory
  // `directory`.
  bool startAt(const std::string& path, const std::string& arguments,
               const std::string& directory);
  // Waits for the end; false when it has not ended within the time, and the
  // process is then ended.
  bool finish(DWORD milliseconds, DWORD* exitCode);
  // What the process wrote on standard output, once it has finished.
  const std::string& output() const { return text; }

 private:
  void readOutput();

  PROCESS_INFORMATION process = {};
  HANDLE outputRead = nullptr;
  std::string text;
};

#endif
