// A stand-in for the DOS game, for the tests: records how it was started. It
// writes into the file that RECORDING_GAME_FILE names, one line each: its
// command line as it received it, its own file name (without the
// directory), its current directory, and "event signalled" or "no event".
//
// With RECORDING_GAME_EVENT (the value of an event handle that it inherited)
// it signals that event; with RECORDING_GAME_SLEEP_MS it first sleeps that
// long. Exit code 0, or 1 without RECORDING_GAME_FILE.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The variable's value; empty when it is not set.
const char* variable(const char* name, char* value, DWORD size) {
  DWORD length = GetEnvironmentVariableA(name, value, size);
  if (length == 0 || length >= size) {
    value[0] = '\0';
  }
  return value;
}

}  // namespace

int main() {
  char file[MAX_PATH];
  char event[32];
  char sleep[32];
  if (!*variable("RECORDING_GAME_FILE", file, sizeof(file))) {
    return 1;
  }
  if (*variable("RECORDING_GAME_SLEEP_MS", sleep, sizeof(sleep))) {
    Sleep(strtoul(sleep, nullptr, 10));
  }
  bool signalled = false;
  if (*variable("RECORDING_GAME_EVENT", event, sizeof(event))) {
    HANDLE handle = reinterpret_cast<HANDLE>(strtoul(event, nullptr, 10));
    signalled = SetEvent(handle) != FALSE;
  }
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  const char* name = strrchr(program, '\\');
  char directory[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, directory);

  FILE* record = fopen(file, "w");
  if (!record) {
    return 1;
  }
  fprintf(record, "%s\n%s\n%s\n%s\n", GetCommandLineA(), name ? name + 1 : program,
          directory, signalled ? "event signalled" : "no event");
  fclose(record);
  return 0;
}
