#ifndef DLAUNCH_ZPDOSGAM_APP_H
#define DLAUNCH_ZPDOSGAM_APP_H

#include "framework/win_app.h"

// The launcher program: one document, one frame window, one view; the
// launch's outcome becomes the exit code.
class CZpdosgamApp : public CWinApp {
 public:
  CZpdosgamApp() : CWinApp(nullptr) {}

  BOOL InitInstance() override;
  // 0 after a finished game or a window closed from outside, 1 after a
  // failed one, 3 without the library.
  int ExitInstance() override;
  // ID_APP_ABOUT, ID_FILE_NEW and ID_FILE_OPEN.
  bool OnCmdMsg(unsigned id) override;

  void OnAppAbout();
};

extern CZpdosgamApp theApp;

#endif
