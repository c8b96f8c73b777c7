#ifndef DLAUNCH_DIB_HEADER_H
#define DLAUNCH_DIB_HEADER_H

#include <cstdint>

// The information header at the start of a packed device-independent
// bitmap (BITMAPINFOHEADER), little-endian.
struct DibHeader {
  uint32_t biSize;
  int32_t biWidth;
  int32_t biHeight;  // positive: rows stored bottom-up
  uint16_t biPlanes;
  uint16_t biBitCount;
  uint32_t biCompression;
  uint32_t biSizeImage;
  int32_t biXPelsPerMeter;
  int32_t biYPelsPerMeter;
  uint32_t biClrUsed;
  uint32_t biClrImportant;
};
static_assert(sizeof(DibHeader) == 40, "the header is 40 bytes");

#endif
