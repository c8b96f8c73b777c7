/*
 * Ties window handles to CWnd objects through a window property. For windows made by CreateEx, the
 * object attaches on the window's first message through windowInCreation. Controls made elsewhere
 * are attached by SubclassWindow, which installs StandardWindowProc and keeps the old procedure
 * for Default. StandardWindowProc hands each message to the object's WindowProc. On WM_NCDESTROY
 * it detaches the object, restores any old procedure and calls PostNcDestroy.
 */
#include "wnd.h"

#include "win_app.h"

namespace {

const char OBJECT_PROPERTY[] = "FrameworkWindowObject";

// The object whose window CreateEx is making, until the window's first
// message attaches it. Windows are made on the user-interface thread only.
CWnd* windowInCreation;

}  // namespace

CWnd::~CWnd() {
  if (m_hWnd) {
    ::DestroyWindow(m_hWnd);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
  return static_cast<CWnd*>(GetPropA(window, OBJECT_PROPERTY));
}

const char* CWnd::RegisterWindowClass(const char* name, HICON icon,
                                      HBRUSH background) {
  WNDCLASSA windowClass = {};
  // The class is registered once per process. Later calls find it and return the name, so the
  // first call's icon and brush stay.
  if (!GetClassInfoA(GetModuleHandleA(nullptr), name, &windowClass)) {
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = StandardWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
  }
  return name;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className,
                    const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId,
                    void* param) {
  // Set beforehand because the window's first messages arrive inside CreateWindowExA, before it
  // returns the handle.
  windowInCreation = this;
  HWND window = CreateWindowExA(exStyle, className, windowName, style, x, y,
                                width, height, parent, menuOrId,
                                GetModuleHandleA(nullptr), param);
  // Cleared afterwards so that, when creation fails, the waiting object cannot be claimed by a
  // message for some other window.
  windowInCreation = nullptr;
  return window != nullptr;
}

BOOL CWnd::SubclassWindow(HWND window) {
  Attach(window);
  // SetWindowLongPtrA returns the previous procedure; a null result counts as failure.
  m_pfnSuper = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StandardWindowProc)));
  return m_pfnSuper != nullptr;
}

void CWnd::Attach(HWND window) {
  m_hWnd = window;
  // The property is what FromHandlePermanent reads back.
  SetPropA(window, OBJECT_PROPERTY, this);
}

BOOL CWnd::DestroyWindow() { return ::DestroyWindow(m_hWnd); }

void CWnd::SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text); }

BOOL CWnd::ShowWindow(int how) { return ::ShowWindow(m_hWnd, how); }

void CWnd::CenterWindow(HWND alternate) {
  // A window with no owner and no alternate is centred on the desktop.
  HWND around = alternate ? alternate : GetWindow(m_hWnd, GW_OWNER);
  RECT outer;
  RECT window;
  GetWindowRect(around ? around : GetDesktopWindow(), &outer);
  GetWindowRect(m_hWnd, &window);
  int width = window.right - window.left;
  int height = window.bottom - window.top;
  // With an outer rectangle from 0 to 1000 and a width of 400, x is (0 + 1000 - 400) / 2 = 300.
  int x = (outer.left + outer.right - width) / 2;
  int y = (outer.top + outer.bottom - height) / 2;
  SetWindowPos(m_hWnd, nullptr, x, y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
  return ::MessageBoxA(m_hWnd, text,
                       caption ? caption : AfxGetApp()->m_pszAppName, type);
}

void CWnd::Invalidate(BOOL erase) { InvalidateRect(m_hWnd, nullptr, erase); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return Default(message, wParam, lParam);
}

LRESULT CWnd::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) {
    return CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  }
  return DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CALLBACK CWnd::StandardWindowProc(HWND window, UINT message,
                                          WPARAM wParam, LPARAM lParam) {
  CWnd* object = FromHandlePermanent(window);
  // The first message from a window that CreateEx is making claims the waiting object. The pointer
  // is cleared so that only this window takes it.
  if (!object && windowInCreation) {
    object = windowInCreation;
    windowInCreation = nullptr;
    object->Attach(window);
  }
  if (!object) {
    // Windows with no attached object get default handling.
    return DefWindowProcA(window, message, wParam, lParam);
  }
  LRESULT result = object->WindowProc(message, wParam, lParam);
  // WM_NCDESTROY is a window's last message, so the object is unhooked: the property is removed,
  // the old procedure is restored and the handle is cleared. All of this happens before
  // PostNcDestroy, which may delete the object; nothing touches the object after that call.
  if (message == WM_NCDESTROY) {
    RemovePropA(window, OBJECT_PROPERTY);
    if (object->m_pfnSuper) {
      SetWindowLongPtrA(window, GWLP_WNDPROC,
                        reinterpret_cast<LONG_PTR>(object->m_pfnSuper));
      object->m_pfnSuper = nullptr;
    }
    object->m_hWnd = nullptr;
    object->PostNcDestroy();
  }
  return result;
}
