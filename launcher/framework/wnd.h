#ifndef FRAMEWORK_WND_H
#define FRAMEWORK_WND_H

#include <windows.h>

#include "cmd_target.h"

// A window owned by an object: the object gets the window's messages
// through its WindowProc, from creation (or subclassing) until the window
// is gone, and then its PostNcDestroy.
class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // The object of a window that one owns, or null.
  static CWnd* FromHandlePermanent(HWND window);

  // Creates the window; its class must have been registered through
  // RegisterWindowClass. `param` becomes the creation parameter.
  BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName,
                DWORD style, int x, int y, int width, int height, HWND parent,
                HMENU menuOrId, void* param);
  // Takes over a window made elsewhere, such as a common control.
  BOOL SubclassWindow(HWND window);
  BOOL DestroyWindow();

  void SetWindowText(const char* text);
  BOOL ShowWindow(int how);
  // Centres the window on another one (its owner when none is given).
  void CenterWindow(HWND alternate = nullptr);
  // A null caption means the application's name.
  int MessageBox(const char* text, const char* caption = nullptr,
                 UINT type = MB_OK);
  void Invalidate(BOOL erase = TRUE);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  HWND m_hWnd = nullptr;

 protected:
  // Registers a window class whose windows run through CWnd objects; the
  // class name is returned.
  static const char* RegisterWindowClass(const char* name, HICON icon,
                                         HBRUSH background);

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The window's own handling of a message (the class's, or the one the
  // subclassed window had).
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
  // After the last message; the object may delete itself here.
  virtual void PostNcDestroy() {}

 private:
  static LRESULT CALLBACK StandardWindowProc(HWND window, UINT message,
                                             WPARAM wParam, LPARAM lParam);
  void Attach(HWND window);

  WNDPROC m_pfnSuper = nullptr;
};

#endif
