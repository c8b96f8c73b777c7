#ifndef TOLVANE_FILE_OPS_H
#define TOLVANE_FILE_OPS_H

#include <string>

// Small file and process helpers. None of them reports a failure: a failure
// shows as an empty text, a false result or a missing effect.

// The whole content of the file, bytes unchanged; "" when it cannot be read.
std::string readFile(const std::string& path);

// A one-line state file: its whole content less the last character, whatever
// that character is. An empty or missing file gives "".
std::string readStateFile(const std::string& path);

// True when stat() succeeds (links followed; any kind of entry counts).
bool fileExists(const std::string& path);

// Creates or truncates the file and writes the text up to its first NUL.
void writeFile(const std::string& path, const std::string& text);

// Runs the command through /bin/sh, waits, and returns system()'s status.
int runCommand(const std::string& command);

// True when stat() succeeds and the entry is a directory.
bool isDirectory(const std::string& path);

#endif
