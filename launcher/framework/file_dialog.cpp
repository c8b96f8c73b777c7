/*
 * Wraps the common open and save dialogs. m_path seeds the file box and is replaced only when the
 * user chooses a file. Open demands an existing file, and save asks before overwriting one.
 */
#include "file_dialog.h"

#include <commdlg.h>

CFileDialog::CFileDialog(bool open, const char* fileName)
    : m_open(open), m_path(fileName) {}

bool CFileDialog::DoModal(HWND owner) {
  char file[MAX_PATH];
  // Cut to MAX_PATH - 1 characters to fit the buffer the dialog writes back into.
  lstrcpynA(file, m_path.c_str(), sizeof(file));
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  // Pairs of display text and pattern, ended by an extra NUL.
  dialog.lpstrFilter = "All Files (*.*)\0*.*\0";
  dialog.lpstrFile = file;
  dialog.nMaxFile = sizeof(file);
  dialog.lpstrTitle = m_open ? "Open" : "Save As";
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
                 (m_open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
  BOOL chosen = m_open ? GetOpenFileNameA(&dialog) : GetSaveFileNameA(&dialog);
  if (chosen) {
    m_path = file;
  }
  return chosen != FALSE;
}
