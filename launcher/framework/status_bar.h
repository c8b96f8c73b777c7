#ifndef FRAMEWORK_STATUS_BAR_H
#define FRAMEWORK_STATUS_BAR_H

#include <string>
#include <vector>

#include "wnd.h"

// The common controls' status bar along the bottom of a frame. Pane 0
// takes texts and stretches; each further pane is an indicator, sized to
// its text, a string resource of its id. The key-state indicators (CAP,
// NUM, SCRL) show their text only while their key is on.
class CStatusBar : public CWnd {
 public:
  // `style` holds window styles and CBRS_BOTTOM, the only placement there is.
  BOOL Create(CWnd* parent, DWORD style, UINT id);
  BOOL SetIndicators(const UINT* ids, int count);
  // Repaints the pane at once when asked to.
  BOOL SetPaneText(int index, const char* text, BOOL update = TRUE);
  void UpdateKeyIndicators();
  // Places the bar along the parent's bottom edge and spreads its panes;
  // returns the bar's height.
  int Layout();

 private:
  std::vector<UINT> m_ids;
  std::vector<std::string> m_texts;
  std::vector<int> m_widths;
};

#endif
