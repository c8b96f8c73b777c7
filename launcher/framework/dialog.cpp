/*
 * Runs a modal dialog from a template of the program. DoModal passes the object through
 * DialogBoxParamA's parameter, and DialogProc stores the box's handle from it at WM_INITDIALOG. OK
 * and Cancel end the box with their own id, which DoModal returns. m_hWnd is cleared once the box
 * is gone.
 */
#include "dialog.h"

#include "win_app.h"

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

INT_PTR CDialog::DoModal() {
  // Without a parent or a main window, the box has no owner.
  CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetApp()->m_pMainWnd;
  INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr),
                                   MAKEINTRESOURCEA(m_nIDTemplate),
                                   owner ? owner->m_hWnd : nullptr, DialogProc,
                                   reinterpret_cast<LPARAM>(this));
  m_hWnd = nullptr;
  return result;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam,
                                     LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    reinterpret_cast<CDialog*>(lParam)->m_hWnd = dialog;
    // TRUE lets the system give focus to the first control.
    return TRUE;
  }
  if (message == WM_COMMAND &&
      (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  // FALSE leaves every other message to the default dialog handling.
  return FALSE;
}
