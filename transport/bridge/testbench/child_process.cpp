/*
 * Runs a test helper program as its own process, with its standard output sent into a pipe. start
 * or startAt launches it, finish waits up to a time limit and then reads the output, and output
 * returns the text. The destructor terminates a process still held and closes every handle this
 * object owns.
 */
#include "child_process.h"

#include <vector>

std::string besideThisProgram(const std::string& file) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string directory(path);
  // Without a separator, find_last_of gives npos, npos + 1 wraps to 0, and the result is the bare
  // file name.
  return directory.substr(0, directory.find_last_of("\\/") + 1) + file;
}

ChildProcess::~ChildProcess() {
  // A process that was started is terminated whether or not it has already ended, then both of its
  // handles are closed.
  if (process.hProcess) {
    TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  if (outputRead) {
    CloseHandle(outputRead);
  }
}

bool ChildProcess::start(const std::string& program,
                         const std::string& arguments) {
  return startAt(besideThisProgram(program), arguments, "");
}

bool ChildProcess::startAt(const std::string& path,
                           const std::string& arguments,
                           const std::string& directory) {
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  HANDLE outputWrite = nullptr;
  if (!CreatePipe(&outputRead, &outputWrite, &inherit, 0)) {
    return false;
  }
  // Only the write end is inherited, so once the child exits and this side's copy is closed, no
  // writer is left and ReadFile reaches the end of the pipe.
  SetHandleInformation(outputRead, HANDLE_FLAG_INHERIT, 0);
  std::string line = "\"" + path + "\" " + arguments;
  // CreateProcessA may write into the command line, so it gets a writable, null-terminated copy.
  std::vector<char> commandLine(line.begin(), line.end());
  commandLine.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = outputWrite;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  BOOL started = CreateProcessA(
      path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
      directory.empty() ? nullptr : directory.c_str(), &startup, &process);
  // This side's write end must be closed, or readOutput would never see the end of the pipe.
  CloseHandle(outputWrite);
  if (!started) {
    // Cleared so that finish and the destructor see no process.
    process = {};
  }
  return started != FALSE;
}

bool ChildProcess::finish(DWORD milliseconds, DWORD* exitCode) {
  if (!process.hProcess) {
    return false;
  }
  // On timeout the process is terminated and given up to 5 seconds to end, and its output is not
  // read.
  if (WaitForSingleObject(process.hProcess, milliseconds) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 5000);
    return false;
  }
  GetExitCodeProcess(process.hProcess, exitCode);
  readOutput();
  return true;
}

// Reads until ReadFile fails or returns 0 bytes, which happens once every write end is closed.
void ChildProcess::readOutput() {
  char buffer[512];
  DWORD read = 0;
  while (ReadFile(outputRead, buffer, sizeof(buffer), &read, nullptr) &&
         read > 0) {
    text.append(buffer, read);
  }
}
