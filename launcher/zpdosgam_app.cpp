/*
 * Sets up the launcher application. InitInstance installs the Win32 launch platform for the whole
 * process, registers the single document template and creates the first document. ExitInstance
 * turns the launch outcome in g_launchResult into the exit code.
 */
#include "zpdosgam_app.h"

#include "about_dlg.h"
#include "framework/framework_ids.h"
#include "framework/single_doc_template.h"
#include "launch_thread.h"
#include "main_frame.h"
#include "resource.h"
#include "win32_launch_platform.h"
#include "zpdosgam_doc.h"
#include "zpdosgam_view.h"

CZpdosgamApp theApp;

namespace {

Win32LaunchPlatform launchPlatform;

}  // namespace

BOOL CZpdosgamApp::InitInstance() {
  // Set first, so the platform is in place before OnFileNew creates the document, frame and view.
  g_launchPlatform = &launchPlatform;
  Enable3dControls();
  LoadStdProfileSettings(4);
  AddDocTemplate(new CSingleDocTemplate(
      IDR_MAINFRAME, &CZpdosgamDoc::classCZpdosgamDoc,
      &CMainFrame::classCMainFrame, &CZpdosgamView::classCZpdosgamView));
  OnFileNew();
  if (!m_pMainWnd && g_launchResult == LAUNCH_RESULT_NONE) {
    // No window, so no launch: the program ends at once, and not as if a
    // game had run.
    g_launchResult = LAUNCH_RESULT_INIT_FAILED;
  }
  return TRUE;
}

int CZpdosgamApp::ExitInstance() {
  LaunchResult result = g_launchResult;
  // Only a finished launch exits through the framework's own exit code; any other result is
  // returned as the exit code itself.
  if (result == LAUNCH_RESULT_DONE) {
    return CWinApp::ExitInstance();
  }
  return result;
}

bool CZpdosgamApp::OnCmdMsg(unsigned id) {
  switch (id) {
    case ID_APP_ABOUT:
      OnAppAbout();
      return true;
    case ID_FILE_NEW:
      OnFileNew();
      return true;
    case ID_FILE_OPEN:
      OnFileOpen();
      return true;
  }
  return CWinApp::OnCmdMsg(id);
}

void CZpdosgamApp::OnAppAbout() {
  CAboutDlg about;
  about.DoModal();
}
