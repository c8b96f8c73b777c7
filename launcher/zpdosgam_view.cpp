/*
 * The view owns a picture drawn through one Win32 picture platform shared by the file, and loads
 * the launch bitmap on initial update and on ShowPicture.
 */
#include "zpdosgam_view.h"

#include "resource.h"
#include "win32_picture_platform.h"

namespace {

Win32PicturePlatform picturePlatform;

CObject* createView() { return new CZpdosgamView; }

}  // namespace

const CRuntimeClass CZpdosgamView::classCZpdosgamView = {"CZpdosgamView",
                                                         createView};

CZpdosgamView::CZpdosgamView() : m_picture(picturePlatform) {}

void CZpdosgamView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  m_picture.Load(IDB_LAUNCH_PICTURE);
}

void CZpdosgamView::ShowPicture(intptr_t) {
  m_picture.Load(IDB_LAUNCH_PICTURE);
  Invalidate(TRUE);
}

void CZpdosgamView::OnDraw(CDC* dc) {
  RECT client;
  GetClientRect(m_hWnd, &client);
  // Until a load succeeds, nothing is painted.
  if (m_picture.IsReady()) {
    m_picture.Draw(dc->m_hDC, client.right - client.left,
                   client.bottom - client.top);
  }
}
