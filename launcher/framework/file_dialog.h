#ifndef FRAMEWORK_FILE_DIALOG_H
#define FRAMEWORK_FILE_DIALOG_H

#include <windows.h>

#include <string>

// The common file dialog, for opening an existing file or naming one to
// save, over all files.
class CFileDialog {
 public:
  CFileDialog(bool open, const char* fileName);

  // True when the user chose a file.
  bool DoModal(HWND owner);
  const std::string& GetPathName() const { return m_path; }

 private:
  bool m_open;
  std::string m_path;
};

#endif
