#ifndef FRAMEWORK_DC_H
#define FRAMEWORK_DC_H

#include <windows.h>

// A device context handed to drawing code.
class CDC {
 public:
  explicit CDC(HDC dc) : m_hDC(dc) {}

  HDC m_hDC;
};

#endif
