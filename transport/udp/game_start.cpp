/*
 * Builds the DOS game's argument vector from the launcher's arguments, joins it into a command
 * line, finds the file its first entry names, and starts that file and waits for its end. RunGame
 * calls the steps in this order: GameArguments first, because GameProgramFile reads its entry 0
 * and GameCommandLine walks it to the null. Each buffer comes from nothrow new, so a step that
 * lacks memory gives null, and RunGame turns any null into false.
 */
#include "game_start.h"

#include <windows.h>

#include <cstring>
#include <new>

namespace {

constexpr char SEPARATORS[] = "\\/:";
constexpr char CURRENT_DIRECTORY[] = ".\\";
constexpr const char* PROGRAM_EXTENSIONS[] = {".com", ".exe", ".bat", ".cmd"};
// Each entry of PROGRAM_EXTENSIONS has 4 characters, so GameProgramFile reserves this much past
// the name and copies any candidate in place.
constexpr size_t EXTENSION_LENGTH = 4;

// A directory of the name is no program to start.
bool FileExists(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The text after the last separator of a path.
const char* LastComponent(const char* path) {
  const char* component = path;
  for (const char* c = path; *c; ++c) {
    if (strchr(SEPARATORS, *c)) {
      component = c + 1;
    }
  }
  return component;
}

}  // namespace

std::unique_ptr<const char*[]> GameArguments(int argc, char** argv) {
  int count = 0;
  // Counting stops at argc or at the first null entry, whichever comes first; a null argv or an
  // argc of 2 or less gives 0, so the vector is just "" and the null.
  while (argv && 2 + count < argc && argv[2 + count]) {
    ++count;
  }
  std::unique_ptr<const char*[]> arguments(new (std::nothrow)
                                               const char*[count + 2]);
  if (arguments) {
    for (int i = 0; i < count; ++i) {
      arguments[i] = argv[2 + i];
    }
    arguments[count] = "";
    arguments[count + 1] = nullptr;
  }
  return arguments;
}

std::unique_ptr<char[]> GameCommandLine(const char* const* arguments) {
  size_t length = 0;
  for (const char* const* a = arguments; *a; ++a) {
    // The length plus one for each entry covers the blank between entries and the terminator.
    length += strlen(*a) + 1;
  }
  std::unique_ptr<char[]> line(new (std::nothrow) char[length + 1]);
  if (line) {
    char* end = line.get();
    for (const char* const* a = arguments; *a; ++a) {
      if (a != arguments) {
        *end++ = ' ';
      }
      size_t size = strlen(*a);
      memcpy(end, *a, size);
      end += size;
    }
    *end = '\0';
  }
  return line;
}

std::unique_ptr<char[]> GameProgramFile(const char* name) {
  if (!*name) {
    return nullptr;
  }
  bool bare = strpbrk(name, SEPARATORS) == nullptr;
  size_t size = strlen(CURRENT_DIRECTORY) + strlen(name) + EXTENSION_LENGTH + 1;
  std::unique_ptr<char[]> path(new (std::nothrow) char[size]);
  if (!path) {
    return nullptr;
  }
  strcpy(path.get(), bare ? CURRENT_DIRECTORY : "");
  strcat(path.get(), name);
  // Only a dot in the last component counts as an extension: "GAME.v2" is taken as it is and must
  // exist, while a dot in a directory name still leads to the search.
  if (strchr(LastComponent(path.get()), '.')) {
    return FileExists(path.get()) ? std::move(path) : nullptr;
  }
  // This points at the terminator, so each candidate overwrites the one before it.
  char* extension = path.get() + strlen(path.get());
  for (const char* candidate : PROGRAM_EXTENSIONS) {
    strcpy(extension, candidate);
    if (FileExists(path.get())) {
      return path;
    }
  }
  return nullptr;
}

bool RunGame(int argc, char** argv) {
  std::unique_ptr<const char*[]> arguments = GameArguments(argc, argv);
  if (!arguments) {
    return false;
  }
  // With no game arguments, entry 0 is "", GameProgramFile gives null, and nothing is started.
  std::unique_ptr<char[]> program = GameProgramFile(arguments[0]);
  std::unique_ptr<char[]> commandLine = GameCommandLine(arguments.get());
  if (!program || !commandLine) {
    return false;
  }
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  // TRUE lets the game inherit handles, and the null environment and directory give it those of
  // this process.
  if (!CreateProcessA(program.get(), commandLine.get(), nullptr, nullptr, TRUE,
                      0, nullptr, nullptr, &startup, &process)) {
    return false;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}
