/*
 * Reads a loaded module's export directory straight from its image in memory: from the DOS header
 * to the 32-bit NT headers to the export data directory. It then pairs each exported name with its
 * ordinal.
 */
#include "export_directory.h"

std::map<std::string, DWORD> exportedOrdinals(HMODULE module,
                                              std::string* moduleName) {
  const uint8_t* image = reinterpret_cast<const uint8_t*>(module);
  auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
  auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& entry =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  auto directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(
      image + entry.VirtualAddress);
  *moduleName = reinterpret_cast<const char*>(image + directory->Name);
  auto names = reinterpret_cast<const DWORD*>(image + directory->AddressOfNames);
  auto indexes =
      reinterpret_cast<const WORD*>(image + directory->AddressOfNameOrdinals);
  std::map<std::string, DWORD> ordinals;
  for (DWORD i = 0; i < directory->NumberOfNames; ++i) {
    // AddressOfNameOrdinals holds indexes counted from Base; Base 1 with index 3 gives ordinal 4.
    ordinals[reinterpret_cast<const char*>(image + names[i])] =
        directory->Base + indexes[i];
  }
  return ordinals;
}
