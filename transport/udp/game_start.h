#ifndef DRELKUDP_GAME_START_H
#define DRELKUDP_GAME_START_H

#include <memory>

// The start of the DOS game from the launcher's argument vector. (No
// standard containers here: their error paths would pull imports into
// DRELKUDP.dll that the node device's systems may lack.) Each function
// gives null when its memory cannot be had.

// The game's argument vector: the launcher's arguments after its own path
// and the transport's, then an empty entry and the terminating null. With
// no game arguments it holds just the empty entry and the null.
std::unique_ptr<const char*[]> GameArguments(int argc, char** argv);

// The game's command line: the entries joined with single blanks, unquoted,
// so that the closing empty entry leaves a blank at the end.
std::unique_ptr<char[]> GameCommandLine(const char* const* arguments);

// The file a program name starts. A name with no directory part is looked
// for in the current directory only (".\" in front). A name with no
// extension gets the first of ".com", ".exe", ".bat" and ".cmd" that
// exists as a file; one with an extension must exist as a file. A directory
// of the name does not count. Null when there is no such file.
std::unique_ptr<char[]> GameProgramFile(const char* name);

// Starts the game named by the first game argument, with the handles, the
// environment and the current directory of this process, and waits for its
// end, however long. False when it could not be started.
bool RunGame(int argc, char** argv);

#endif
