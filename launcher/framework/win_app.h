#ifndef FRAMEWORK_WIN_APP_H
#define FRAMEWORK_WIN_APP_H

#include <windows.h>

#include <memory>
#include <string>

#include "cmd_target.h"

class CRecentFileList;
class CSingleDocTemplate;
class CWnd;

// The program: one global object of a class derived from this one. The
// framework's WinMain initialises it, runs its message loop until the main
// window is gone and leaves with what ExitInstance returns.
class CWinApp : public CCmdTarget {
 public:
  // A null name: the name is string AFX_IDS_APP_TITLE (or else the
  // program's file name).
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance() { return TRUE; }
  // Saves the standard settings; returns the message loop's exit value.
  virtual int ExitInstance();
  int Run();

  // The dialogs of programs written for Windows 3.1 drew themselves flat;
  // here every dialog already has the three-dimensional look.
  BOOL Enable3dControls() { return TRUE; }
  // Reads the recent-file list (at most `recentFiles` entries) from the
  // program's private profile file, named after the program.
  void LoadStdProfileSettings(UINT recentFiles);
  void AddDocTemplate(CSingleDocTemplate* docTemplate);
  // The document template's new document and the file-open dialog.
  void OnFileNew();
  void OnFileOpen();

  void AddToRecentFileList(const char* path);
  // The file dialog for opening or saving; the name goes in and comes out.
  BOOL DoPromptFileName(std::string& name, bool open);
  std::string GetProfileString(const char* section, const char* entry);
  void WriteProfileString(const char* section, const char* entry,
                          const char* value);

  const char* m_pszAppName;
  const char* m_pszExeName = nullptr;
  const char* m_pszProfileName = nullptr;
  CWnd* m_pMainWnd = nullptr;

 private:
  friend int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int);
  // Names the program and its profile file, from the module.
  void InitNames();
  BOOL OnIdle(LONG count);
  BOOL PreTranslateMessage(MSG* message);

  std::string m_appName;
  std::string m_exeName;
  std::string m_profileName;
  std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;
  int m_exitValue = 0;
};

CWinApp* AfxGetApp();

#endif
