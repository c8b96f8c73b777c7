#ifndef DLAUNCH_ABOUT_DLG_H
#define DLAUNCH_ABOUT_DLG_H

#include "framework/dialog.h"
#include "resource.h"

// The About box; OK closes it.
class CAboutDlg : public CDialog {
 public:
  CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
};

#endif
