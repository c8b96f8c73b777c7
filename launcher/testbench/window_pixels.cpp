/*
 * Copies a rectangle of a device context into a 32-bit DIB section and returns its pixels with the
 * top byte of each cleared.
 */
#include "window_pixels.h"

std::vector<uint32_t> CopyPixels(HDC source, int left, int top, int width,
                                 int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height makes row 0 the top row, so the vector runs from the top.
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  HDC memory = CreateCompatibleDC(source);
  void* bits = nullptr;
  HBITMAP bitmap =
      CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
  // Batched GDI drawing is flushed so the bits are complete before they are read.
  GdiFlush();
  const uint32_t* pixels = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> rgb(pixels, pixels + size_t(width) * height);
  for (uint32_t& pixel : rgb) {
    pixel &= 0xFFFFFF;
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return rgb;
}
