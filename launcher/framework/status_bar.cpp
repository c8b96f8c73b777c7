/*
 * Wraps the common controls' status bar. SetIndicators stores the indicator ids, loads each id's
 * text and measures it in the bar's font. Layout turns those widths into the right-edge positions
 * of the parts, and UpdateKeyIndicators shows or blanks the key panes. The three vectors are
 * indexed by pane and resized together; pane 0 keeps an empty text and a width of 0.
 */
#include "status_bar.h"

#include <commctrl.h>

#include "framework_ids.h"
#include "resource_strings.h"

namespace {

const int PANE_MARGIN = 12;

// The key whose state an indicator shows, or 0.
int keyOf(UINT id) {
  switch (id) {
    case ID_INDICATOR_CAPS:
      return VK_CAPITAL;
    case ID_INDICATOR_NUM:
      return VK_NUMLOCK;
    case ID_INDICATOR_SCRL:
      return VK_SCROLL;
  }
  return 0;
}

}  // namespace

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  InitCommonControls();
  // CBRS_BOTTOM is removed before the bits are passed as window styles; the status control places
  // itself at the bottom.
  style &= ~CBRS_BOTTOM;
  HWND bar = CreateWindowExA(0, STATUSCLASSNAMEA, "", style | SBARS_SIZEGRIP, 0,
                             0, 0, 0, parent->m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                             GetModuleHandleA(nullptr), nullptr);
  // Subclassing routes the control's messages through this object, while Default still reaches the
  // control's own procedure.
  return bar && SubclassWindow(bar);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  m_ids.assign(ids, ids + count);
  m_texts.assign(count, std::string());
  m_widths.assign(count, 0);
  HDC dc = GetDC(m_hWnd);
  HGDIOBJ font =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
  BOOL all = TRUE;
  // Pane 0 is skipped: its texts come later through SetPaneText, and it takes whatever width is
  // left.
  for (int pane = 1; pane < count; ++pane) {
    m_texts[pane] = AfxLoadString(ids[pane]);
    if (m_texts[pane].empty()) {
      all = FALSE;
    }
    SIZE size = {};
    GetTextExtentPoint32A(dc, m_texts[pane].c_str(),
                          static_cast<int>(m_texts[pane].size()), &size);
    // A text 40 pixels wide gives a pane 52 pixels wide.
    m_widths[pane] = size.cx + PANE_MARGIN;
  }
  SelectObject(dc, font);
  ReleaseDC(m_hWnd, dc);
  Layout();
  UpdateKeyIndicators();
  // FALSE when any indicator id has no string. That pane is still made, PANE_MARGIN pixels wide.
  return all;
}

BOOL CStatusBar::SetPaneText(int index, const char* text, BOOL update) {
  BOOL done = static_cast<BOOL>(
      SendMessage(SB_SETTEXTA, index, reinterpret_cast<LPARAM>(text)));
  if (update) {
    UpdateWindow(m_hWnd);
  }
  return done;
}

void CStatusBar::UpdateKeyIndicators() {
  for (size_t pane = 1; pane < m_ids.size(); ++pane) {
    int key = keyOf(m_ids[pane]);
    if (key) {
      // The low bit of GetKeyState is the key's toggle state, on or off.
      bool on = GetKeyState(key) & 1;
      SetPaneText(static_cast<int>(pane), on ? m_texts[pane].c_str() : "",
                  FALSE);
    }
  }
}

int CStatusBar::Layout() {
  // WM_SIZE makes the control fit itself to its parent before its client rectangle is read.
  SendMessage(WM_SIZE);
  RECT bar;
  GetClientRect(m_hWnd, &bar);
  if (!m_ids.empty()) {
    std::vector<int> rights(m_ids.size());
    int right = bar.right;
    rights.back() = -1;  // to the right edge, over the size grip
    // Widths run from the right edge leftwards. With right edge 500 and widths {0, 52, 40}: pane 2
    // gives right 460, so rights[1] is 460; pane 1 gives 408, so rights[0] is 408. The parts are
    // therefore 0–408, 408–460 and 460 to the edge.
    for (size_t pane = m_ids.size() - 1; pane > 0; --pane) {
      right -= m_widths[pane];
      rights[pane - 1] = right;
    }
    SendMessage(SB_SETPARTS, rights.size(),
                reinterpret_cast<LPARAM>(rights.data()));
  }
  return bar.bottom - bar.top;
}
