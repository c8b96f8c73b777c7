/*
 * Holds the one application object, which its constructor registers for AfxGetApp, and the program
 * entry point. WinMain names the program and runs InitInstance, then the message loop;
 * ExitInstance runs on either path. The application owns the document template and the recent-file
 * list. The file commands go through the template, and the profile helpers use the file that
 * InitNames names, so InitNames must run before them.
 */
#include "win_app.h"

#include "file_dialog.h"
#include "frame_wnd.h"
#include "framework_ids.h"
#include "recent_file_list.h"
#include "resource_strings.h"
#include "single_doc_template.h"

namespace {

CWinApp* theOnlyApp;

}  // namespace

CWinApp* AfxGetApp() { return theOnlyApp; }

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName) {
  // A later CWinApp replaces an earlier one; AfxGetApp returns the last one built.
  theOnlyApp = this;
}

CWinApp::~CWinApp() = default;

void CWinApp::InitNames() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string file = path;
  // With no separator, find_last_of gives npos and adding 1 wraps it to 0, which keeps the whole
  // name. For example, "C:\dir\Game.exe" becomes "Game.exe", then "Game", and the profile file
  // becomes "Game.INI".
  file = file.substr(file.find_last_of("\\/") + 1);
  m_exeName = file.substr(0, file.rfind('.'));
  // These pointers point into the member strings, which are set only here, so the pointers stay
  // valid.
  m_pszExeName = m_exeName.c_str();
  // A bare file name: the profile file lives in the Windows directory.
  m_profileName = m_exeName + ".INI";
  m_pszProfileName = m_profileName.c_str();
  if (!m_pszAppName) {
    m_appName = AfxLoadString(AFX_IDS_APP_TITLE);
    if (m_appName.empty()) {
      m_appName = m_exeName;
    }
    m_pszAppName = m_appName.c_str();
  }
}

void CWinApp::LoadStdProfileSettings(UINT recentFiles) {
  m_pRecentFileList.reset(
      new CRecentFileList("Recent File List", "File%d", recentFiles));
  m_pRecentFileList->ReadList();
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* docTemplate) {
  // Takes ownership; a second template deletes the first.
  m_pDocTemplate.reset(docTemplate);
}

void CWinApp::OnFileNew() {
  if (m_pDocTemplate) {
    m_pDocTemplate->OpenDocumentFile(nullptr);
  }
}

void CWinApp::OnFileOpen() {
  std::string name;
  if (m_pDocTemplate && DoPromptFileName(name, true)) {
    m_pDocTemplate->OpenDocumentFile(name.c_str());
  }
}

void CWinApp::AddToRecentFileList(const char* path) {
  if (m_pRecentFileList) {
    m_pRecentFileList->Add(path);
  }
}

BOOL CWinApp::DoPromptFileName(std::string& name, bool open) {
  CFileDialog dialog(open, name.c_str());
  if (!dialog.DoModal(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr)) {
    return FALSE;
  }
  name = dialog.GetPathName();
  return TRUE;
}

std::string CWinApp::GetProfileString(const char* section, const char* entry) {
  char value[MAX_PATH];
  GetPrivateProfileStringA(section, entry, "", value, sizeof(value),
                           m_pszProfileName);
  // An absent entry reads as the empty default.
  return value;
}

void CWinApp::WriteProfileString(const char* section, const char* entry,
                                 const char* value) {
  WritePrivateProfileStringA(section, entry, value, m_pszProfileName);
}

int CWinApp::ExitInstance() {
  if (m_pRecentFileList) {
    m_pRecentFileList->WriteList();
  }
  return m_exitValue;
}

BOOL CWinApp::OnIdle(LONG count) {
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  // Only the first idle pass does work, and returning FALSE makes Run stop calling OnIdle until
  // the queue has drained again.
  if (count == 0 && frame) {
    frame->OnIdleUpdate();
  }
  return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* message) {
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  return frame && frame->PreTranslateMessage(message);
}

// Runs until WM_QUIT, with idle work whenever the queue has run dry.
int CWinApp::Run() {
  if (!m_pMainWnd) {
    // With no main window, the posted WM_QUIT ends the loop at once through ExitInstance.
    PostQuitMessage(0);
  }
  MSG message;
  for (;;) {
    LONG idleCount = 0;
    // PM_NOREMOVE only checks the queue and leaves the message for GetMessageA.
    while (!PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) &&
           OnIdle(idleCount++)) {
    }
    do {
      if (!GetMessageA(&message, nullptr, 0, 0)) {
        // WM_QUIT's wParam is the code given to PostQuitMessage.
        m_exitValue = static_cast<int>(message.wParam);
        return ExitInstance();
      }
      if (!PreTranslateMessage(&message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
    } while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
  }
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  CWinApp* app = AfxGetApp();
  app->InitNames();
  if (!app->InitInstance()) {
    return app->ExitInstance();
  }
  return app->Run();
}
