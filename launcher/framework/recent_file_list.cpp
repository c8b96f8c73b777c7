/*
 * Keeps recently used paths, newest first, capped at m_size. They are stored in the profile under
 * one section, with key names made from a format and a 1-based index. ReadList fills the list from
 * the profile, and WriteList writes every slot back.
 */
#include "recent_file_list.h"

#include <windows.h>

#include <cstdio>

#include "win_app.h"

CRecentFileList::CRecentFileList(const char* section, const char* entryFormat,
                                 unsigned size)
    : m_section(section), m_entryFormat(entryFormat), m_size(size) {}

std::string CRecentFileList::Entry(size_t index) const {
  char entry[32];
  // For example, the format "File%d" at index 0 gives "File1". The key is cut to 31 characters.
  snprintf(entry, sizeof(entry), m_entryFormat.c_str(),
           static_cast<int>(index + 1));
  return entry;
}

void CRecentFileList::Add(const char* path) {
  for (auto file = m_files.begin(); file != m_files.end(); ++file) {
    // Paths are compared ignoring case, so "A.TXT" and "a.txt" count as one file, and the older
    // one is dropped.
    if (lstrcmpiA(file->c_str(), path) == 0) {
      m_files.erase(file);
      break;
    }
  }
  m_files.insert(m_files.begin(), path);
  // At the cap the oldest path falls off the end.
  if (m_files.size() > m_size) {
    m_files.resize(m_size);
  }
}

void CRecentFileList::ReadList() {
  m_files.clear();
  for (unsigned index = 0; index < m_size; ++index) {
    std::string file =
        AfxGetApp()->GetProfileString(m_section.c_str(), Entry(index).c_str());
    // Empty entries are skipped, so gaps in the profile close up.
    if (!file.empty()) {
      m_files.push_back(file);
    }
  }
}

void CRecentFileList::WriteList() const {
  for (unsigned index = 0; index < m_size; ++index) {
    AfxGetApp()->WriteProfileString(
        m_section.c_str(), Entry(index).c_str(),
        index < m_files.size() ? m_files[index].c_str() : nullptr);
  }
}
