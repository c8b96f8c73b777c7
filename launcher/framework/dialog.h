#ifndef FRAMEWORK_DIALOG_H
#define FRAMEWORK_DIALOG_H

#include "wnd.h"

// A modal dialog box from a dialog template of the program. OK and Cancel
// close it.
class CDialog : public CWnd {
 public:
  // Without a parent, the application's main window owns the box.
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);

  // IDOK or IDCANCEL, or -1 when the box could not be made.
  INT_PTR DoModal();

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam,
                                     LPARAM lParam);

  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;
};

#endif
