#ifndef DLAUNCH_ZPDOSGAM_VIEW_H
#define DLAUNCH_ZPDOSGAM_VIEW_H

#include <cstdint>

#include "dib_picture.h"
#include "framework/runtime_class.h"
#include "framework/view.h"

// The launch picture, stretched over the whole view.
class CZpdosgamView : public CView {
 public:
  CZpdosgamView();
  static const CRuntimeClass classCZpdosgamView;

  // Loads the picture, each time the view is initialised.
  void OnInitialUpdate() override;
  // Reloads the picture and repaints; the value is not read.
  void ShowPicture(intptr_t value);

 protected:
  void OnDraw(CDC* dc) override;

 private:
  CDibPicture m_picture;
};

#endif
