#ifndef FRAMEWORK_VIEW_H
#define FRAMEWORK_VIEW_H

#include "dc.h"
#include "wnd.h"

class CDocument;
class CFrameWnd;

// The child window that fills a frame above its status bar and shows a
// document.
class CView : public CWnd {
 public:
  ~CView() override;

  // Creates the window as the frame's pane and joins the document.
  BOOL Create(CFrameWnd* frame, CDocument* document);
  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const { return m_pFrame; }

  // Once the document is ready, and again after each new or opened one:
  // the whole view is repainted.
  virtual void OnInitialUpdate();

  // The view, then its document.
  bool OnCmdMsg(unsigned id) override;

 protected:
  virtual void OnDraw(CDC* dc) = 0;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  CDocument* m_pDocument = nullptr;
  CFrameWnd* m_pFrame = nullptr;
};

#endif
