/*
 * Makes a fresh directory under the temporary-files path, named from the process id and the tick
 * count, and deletes it depth first when the object goes. file() builds paths inside it, and
 * place() copies files in, making any subdirectories first.
 */
#include "temporary_directory.h"

#include <windows.h>

namespace {

// Removes everything inside the directory first, because RemoveDirectoryA fails on a directory
// that is not empty. Every failure is ignored.
void removeTree(const std::string& path) {
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((path + "\\*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = entry.cFileName;
      // Without this skip, the walk would recurse into the directory itself and into its parent.
      if (name == "." || name == "..") {
        continue;
      }
      std::string inner = path + "\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        removeTree(inner);
      } else {
        DeleteFileA(inner.c_str());
      }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
  }
  RemoveDirectoryA(path.c_str());
}

}  // namespace

TemporaryDirectory::TemporaryDirectory() {
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  // Adding `attempt` to the tick count gives each try a new name, so a name that already exists is
  // passed over. After 100 failures `directory` stays empty.
  for (unsigned attempt = 0; directory.empty() && attempt < 100; ++attempt) {
    std::string candidate = std::string(base) + "drelkudp-test-" +
                            std::to_string(GetCurrentProcessId()) + "-" +
                            std::to_string(GetTickCount() + attempt);
    if (CreateDirectoryA(candidate.c_str(), nullptr)) {
      directory = candidate;
    }
  }
}

TemporaryDirectory::~TemporaryDirectory() { removeTree(directory); }

std::string TemporaryDirectory::file(const std::string& name) const {
  return directory + "\\" + name;
}

bool TemporaryDirectory::place(const std::string& source,
                               const std::string& name) const {
  // Creates each parent prefix in order: "a\\b\\c.exe" makes "a", then "a\\b". A failure because
  // the directory already exists is ignored.
  for (size_t slash = name.find('\\'); slash != std::string::npos;
       slash = name.find('\\', slash + 1)) {
    CreateDirectoryA(file(name.substr(0, slash)).c_str(), nullptr);
  }
  // FALSE lets the copy overwrite a file already at `name`.
  return CopyFileA(source.c_str(), file(name).c_str(), FALSE) != FALSE;
}
