#ifndef NODVXD_EXPORT_DIRECTORY_H
#define NODVXD_EXPORT_DIRECTORY_H

#include <windows.h>

#include <map>
#include <string>

// For tests: a loaded module's export directory, read from its image: each
// exported name with its ordinal, and the module name it gives.
std::map<std::string, DWORD> exportedOrdinals(HMODULE module,
                                              std::string* moduleName);

#endif
