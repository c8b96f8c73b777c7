#ifndef FRAMEWORK_RESOURCE_STRINGS_H
#define FRAMEWORK_RESOURCE_STRINGS_H

#include <windows.h>

#include <string>

// A string resource of the program; empty when there is none.
std::string AfxLoadString(UINT id);

// One part of a document template string, whose parts are separated by
// "\n": 0 the frame's title, 1 the document's base name, 2 the name for a
// new document, and so on. Empty when it has fewer parts.
std::string AfxLoadDocString(UINT id, int index);

#endif
