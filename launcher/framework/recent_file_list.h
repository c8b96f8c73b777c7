#ifndef FRAMEWORK_RECENT_FILE_LIST_H
#define FRAMEWORK_RECENT_FILE_LIST_H

#include <string>
#include <vector>

// The most recently opened or saved files, newest first, kept in a section
// of the program's profile file as entries File1, File2, ...
class CRecentFileList {
 public:
  CRecentFileList(const char* section, const char* entryFormat, unsigned size);

  // Moves the file to the front (once, whatever its case).
  void Add(const char* path);
  void ReadList();
  void WriteList() const;

 private:
  std::string Entry(size_t index) const;

  std::string m_section;
  std::string m_entryFormat;
  unsigned m_size;
  std::vector<std::string> m_files;
};

#endif
