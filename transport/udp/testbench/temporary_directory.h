#ifndef DRELKUDP_TEMPORARY_DIRECTORY_H
#define DRELKUDP_TEMPORARY_DIRECTORY_H

#include <string>

// For tests: a new, empty directory under the temporary-files directory,
// removed with all it holds when the object goes.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::string& path() const { return directory; }
  // The path of `name` inside the directory.
  std::string file(const std::string& name) const;
  // Copies the file at `source` to `name` inside the directory, making the
  // directories that `name` names first.
  bool place(const std::string& source, const std::string& name) const;

 private:
  std::string directory;
};

#endif
