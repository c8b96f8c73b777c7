#ifndef FRAMEWORK_FRAME_WND_H
#define FRAMEWORK_FRAME_WND_H

#include <string>

#include "create_context.h"
#include "wnd.h"

class CDocument;
class CStatusBar;
class CView;

// Asks the frame to show a string resource (wParam) in its status bar's
// first pane; the frame posts the idle text to itself while it is created.
const UINT WM_SETMESSAGESTRING = 0x0362;

// A top-level window with a view and a status bar, made from a resource id
// that names its title (the first part of the string), menu, icon and
// accelerators.
class CFrameWnd : public CWnd {
 public:
  BOOL LoadFrame(UINT resourceId, CCreateContext* context);

  CView* GetActiveView() const { return m_pViewActive; }
  CDocument* GetActiveDocument() const;
  // The view is initialised, the window shown and titled.
  void InitialUpdateFrame();
  // The title: the document's title, " - " and the frame's own.
  void OnUpdateFrameTitle();
  // Idle work: the status bar's key-state indicators.
  void OnIdleUpdate();
  // The accelerators of the frame's resource id, for its message loop.
  BOOL PreTranslateMessage(MSG* message);

  bool OnCmdMsg(unsigned id) override;

 protected:
  virtual BOOL PreCreateWindow(CREATESTRUCTA& create);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

  // Creates the view; -1 when that fails.
  int OnCreate(CREATESTRUCTA* create);
  // Closes the document, which destroys the window.
  void OnClose();
  void OnDestroy() {}

 private:
  CStatusBar* GetMessageBar() const;
  void RecalcLayout();

  std::string m_strTitle;
  CView* m_pViewActive = nullptr;
  HACCEL m_hAccelTable = nullptr;
};

#endif
