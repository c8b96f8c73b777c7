#ifndef DLAUNCH_TRACE_LINES_H
#define DLAUNCH_TRACE_LINES_H

#include <string>
#include <vector>

// For the test bench: the lines of a text file such as a game's trace; none
// when it cannot be read.
std::vector<std::string> Lines(const std::string& path);
// The last of them, the empty text when there is none.
std::string LastLine(const std::string& path);
// Whether one of the lines holds the text.
bool Contains(const std::vector<std::string>& lines, const std::string& text);

#endif
