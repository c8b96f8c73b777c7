/*
 * A view window that draws through the derived class's OnDraw on each WM_PAINT and passes the
 * commands it does not handle on to its document. Create registers the class, makes the child
 * window with the frame's pane id and adds the view to the document. The destructor removes it
 * from the document again, and PostNcDestroy deletes the object once its window is gone.
 */
#include "view.h"

#include "document.h"
#include "frame_wnd.h"
#include "framework_ids.h"

CView::~CView() {
  if (m_pDocument) {
    m_pDocument->RemoveView(this);
  }
}

BOOL CView::Create(CFrameWnd* frame, CDocument* document) {
  m_pFrame = frame;
  const char* className = RegisterWindowClass(
      "FrameworkView", nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  if (!CreateEx(
          WS_EX_CLIENTEDGE, className, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
          frame->m_hWnd,
          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
          nullptr)) {
    return FALSE;
  }
  if (document) {
    m_pDocument = document;
    document->AddView(this);
  }
  return TRUE;
}

void CView::OnInitialUpdate() { Invalidate(TRUE); }

bool CView::OnCmdMsg(unsigned id) {
  // The view's own handlers come first. The document is tried only when they decline and a
  // document has been joined.
  return CWnd::OnCmdMsg(id) || (m_pDocument && m_pDocument->OnCmdMsg(id));
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    CDC dc(BeginPaint(m_hWnd, &paint));
    OnDraw(&dc);
    EndPaint(m_hWnd, &paint);
    return 0;
  }
  return Default(message, wParam, lParam);
}

// A view must live on the heap, because the object is deleted as its window ends.
void CView::PostNcDestroy() { delete this; }
