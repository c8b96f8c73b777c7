#ifndef FRAMEWORK_DOCUMENT_H
#define FRAMEWORK_DOCUMENT_H

#include <windows.h>

#include <string>

#include "cmd_target.h"

class CSingleDocTemplate;
class CView;

// The data a program works on, shown by one view, with a title and the path
// of its file. Documents here hold nothing: opening reads no byte and saving
// writes an empty file.
class CDocument : public CCmdTarget {
 public:
  const std::string& GetTitle() const { return m_strTitle; }
  // Also retitles the frame that shows the document.
  virtual void SetTitle(const char* title);
  const std::string& GetPathName() const { return m_strPathName; }
  // The title becomes the file's name, and the file enters the recent-file
  // list.
  void SetPathName(const char* path);

  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(const char* path);
  virtual BOOL OnSaveDocument(const char* path);
  // Destroys the frame window that shows the document, and the document.
  virtual void OnCloseDocument();

  void AddView(CView* view) { m_pView = view; }
  void RemoveView(CView* view);
  CView* GetView() const { return m_pView; }

  // ID_FILE_SAVE: saves under the document's path, asking for one when it
  // has none yet.
  bool OnCmdMsg(unsigned id) override;

  CSingleDocTemplate* m_pDocTemplate = nullptr;

 private:
  BOOL DoSave(const std::string& path);

  std::string m_strTitle;
  std::string m_strPathName;
  CView* m_pView = nullptr;
};

#endif
