/*
 * Builds a top-level window from one resource id. LoadFrame gathers the title, menu, icon and
 * class into a CREATESTRUCTA, lets PreCreateWindow change it, and creates the window. WM_CREATE
 * then makes the view named by the CCreateContext. WM_SIZE gives the status bar its height at the
 * bottom and the view the rest. Commands go to the view first and then to the application. Closing
 * goes through the document, and PostNcDestroy deletes the object and ends the message loop for
 * the main window.
 */
#include "frame_wnd.h"

#include "document.h"
#include "framework_ids.h"
#include "resource_strings.h"
#include "status_bar.h"
#include "view.h"
#include "win_app.h"

CDocument* CFrameWnd::GetActiveDocument() const {
  return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, CCreateContext* context) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // Part 0 of the resource string is the frame's own title.
  m_strTitle = AfxLoadDocString(resourceId, 0);

  CREATESTRUCTA create = {};
  create.lpCreateParams = context;
  create.hInstance = instance;
  create.hMenu = LoadMenuA(instance, MAKEINTRESOURCEA(resourceId));
  create.x = CW_USEDEFAULT;
  create.y = CW_USEDEFAULT;
  create.cx = CW_USEDEFAULT;
  create.cy = CW_USEDEFAULT;
  create.style = WS_OVERLAPPEDWINDOW;
  create.lpszName = m_strTitle.c_str();
  create.lpszClass = RegisterWindowClass(
      "FrameworkFrame", LoadIconA(instance, MAKEINTRESOURCEA(resourceId)),
      reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  if (!PreCreateWindow(create)) {
    // No window owns the menu yet, so it is freed here.
    if (create.hMenu) {
      DestroyMenu(create.hMenu);
    }
    return FALSE;
  }
  if (!CreateEx(create.dwExStyle, create.lpszClass, create.lpszName,
                create.style, create.x, create.y, create.cx, create.cy,
                create.hwndParent, create.hMenu, create.lpCreateParams)) {
    return FALSE;
  }
  // Loaded only after creation succeeds. A null table makes PreTranslateMessage pass every
  // message.
  m_hAccelTable = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(resourceId));
  return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA&) { return TRUE; }

void CFrameWnd::InitialUpdateFrame() {
  if (m_pViewActive) {
    m_pViewActive->OnInitialUpdate();
  }
  // Shown only when hidden, so a frame that is already visible keeps its show state.
  if (!IsWindowVisible(m_hWnd)) {
    ShowWindow(SW_SHOW);
  }
  OnUpdateFrameTitle();
}

void CFrameWnd::OnUpdateFrameTitle() {
  CDocument* document = GetActiveDocument();
  if (document) {
    // For example, document "save.dat" and frame title "Game" give "save.dat - Game".
    SetWindowText((document->GetTitle() + " - " + m_strTitle).c_str());
  } else {
    SetWindowText(m_strTitle.c_str());
  }
}

void CFrameWnd::OnIdleUpdate() {
  CStatusBar* bar = GetMessageBar();
  if (bar) {
    bar->UpdateKeyIndicators();
  }
}

BOOL CFrameWnd::PreTranslateMessage(MSG* message) {
  // Only messages for the frame or a window below it at any depth are translated.
  if (!m_hAccelTable ||
      (message->hwnd != m_hWnd && !IsChild(m_hWnd, message->hwnd))) {
    return FALSE;
  }
  return TranslateAcceleratorA(m_hWnd, m_hAccelTable, message);
}

// A command goes to the view (which hands it on to its document), then to
// the frame, then to the application.
bool CFrameWnd::OnCmdMsg(unsigned id) {
  if (m_pViewActive && m_pViewActive->OnCmdMsg(id)) {
    return true;
  }
  return AfxGetApp()->OnCmdMsg(id);
}

CStatusBar* CFrameWnd::GetMessageBar() const {
  // Null when no child has the status-bar id, or when that child is not a permanent CStatusBar.
  return dynamic_cast<CStatusBar*>(
      FromHandlePermanent(GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR)));
}

void CFrameWnd::RecalcLayout() {
  RECT client;
  GetClientRect(m_hWnd, &client);
  CStatusBar* bar = GetMessageBar();
  if (bar) {
    // Layout's result is taken as the bar's height. For example, a 400-pixel client area with a
    // 20-pixel bar leaves 380 for the view.
    client.bottom -= bar->Layout();
  }
  if (m_pViewActive) {
    MoveWindow(m_pViewActive->m_hWnd, client.left, client.top,
               client.right - client.left, client.bottom - client.top, TRUE);
  }
}

int CFrameWnd::OnCreate(CREATESTRUCTA* create) {
  auto* context = static_cast<CCreateContext*>(create->lpCreateParams);
  if (context && context->m_pNewViewClass) {
    // The runtime class must make a CView. If the view cannot be created, -1 makes window creation
    // fail.
    auto* view = static_cast<CView*>(context->m_pNewViewClass->CreateObject());
    if (!view->Create(this, context->m_pCurrentDoc)) {
      return -1;
    }
    m_pViewActive = view;
  }
  // Posted rather than sent, so it arrives after creation returns. A status bar added after
  // LoadFrame then shows the idle text; with no bar the message does nothing.
  PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  return 0;
}

void CFrameWnd::OnClose() {
  CDocument* document = GetActiveDocument();
  if (document) {
    // Closing the document destroys this frame through its view, then deletes the document.
    document->OnCloseDocument();
  } else {
    DestroyWindow();
  }
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_SIZE:
      RecalcLayout();
      return 0;
    case WM_COMMAND:
      if (lParam == 0) {  // menus and accelerators, not controls
        OnCmdMsg(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_SETMESSAGESTRING:
      if (CStatusBar* bar = GetMessageBar()) {
        // wParam is a string id, loaded into pane 0.
        bar->SetPaneText(0, AfxLoadString(static_cast<UINT>(wParam)).c_str());
      }
      return 0;
  }
  // Control notifications and all other messages get the default handling.
  return Default(message, wParam, lParam);
}

// The main window's end ends the message loop.
void CFrameWnd::PostNcDestroy() {
  CWinApp* app = AfxGetApp();
  // Only the main window clears the application's pointer and ends the loop. Other frames just
  // delete themselves, last, so nothing touches their members afterwards.
  if (app->m_pMainWnd == this) {
    app->m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
  delete this;
}
