/*
 * Keeps a document's title and path and links it to its single view and template. SetPathName
 * makes the path absolute, takes its file name as the title and adds the path to the recent-file
 * list. SetTitle in turn retitles the view's frame. A save goes through DoSave, which asks for a
 * name only when the path is empty.
 */
#include "document.h"

#include <windows.h>

#include "frame_wnd.h"
#include "framework_ids.h"
#include "single_doc_template.h"
#include "view.h"
#include "win_app.h"

void CDocument::SetTitle(const char* title) {
  m_strTitle = title;
  if (m_pView && m_pView->GetParentFrame()) {
    m_pView->GetParentFrame()->OnUpdateFrameTitle();
  }
}

void CDocument::SetPathName(const char* path) {
  char full[MAX_PATH];
  char* name = nullptr;
  // name points into full, at the file-name part. If the call fails, or the path ends in a
  // separator so no name part exists, the raw path is used as both path and title, cut to
  // MAX_PATH.
  if (!GetFullPathNameA(path, sizeof(full), full, &name) || !name) {
    lstrcpynA(full, path, sizeof(full));
    name = full;
  }
  m_strPathName = full;
  SetTitle(name);
  AfxGetApp()->AddToRecentFileList(full);
}

BOOL CDocument::OnNewDocument() {
  m_strPathName.clear();
  return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return FALSE;
  }
  CloseHandle(file);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return FALSE;
  }
  CloseHandle(file);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  if (m_pView && m_pView->GetParentFrame()) {
    // The view leaves the document as its window goes.
    m_pView->GetParentFrame()->DestroyWindow();
  }
  if (m_pDocTemplate) {
    m_pDocTemplate->RemoveDocument(this);
  }
  // After this the caller must not touch the document.
  delete this;
}

void CDocument::RemoveView(CView* view) {
  if (m_pView == view) {
    m_pView = nullptr;
  }
}

bool CDocument::OnCmdMsg(unsigned id) {
  if (id == ID_FILE_SAVE) {
    // Reports the command as handled even when the save fails or is cancelled.
    DoSave(m_strPathName);
    return true;
  }
  return false;
}

BOOL CDocument::DoSave(const std::string& path) {
  std::string name = path;
  if (name.empty()) {
    name = m_strTitle;
    // The title is the suggested name. A cancel returns FALSE before anything is written.
    if (!AfxGetApp()->DoPromptFileName(name, false)) {
      return FALSE;
    }
  }
  if (!OnSaveDocument(name.c_str())) {
    return FALSE;
  }
  SetPathName(name.c_str());
  return TRUE;
}
