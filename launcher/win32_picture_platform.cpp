/*
 * Hands picture drawing to the DrawDib functions of Video for Windows, finds bitmap resources in
 * the running program's own module, and allocates with malloc and free.
 */
#include "win32_picture_platform.h"

#include <windows.h>

#include <vfw.h>

#include <cstdlib>

DrawDibHandle Win32PicturePlatform::drawDibOpen() { return DrawDibOpen(); }

void Win32PicturePlatform::drawDibClose(DrawDibHandle context) {
  DrawDibClose(static_cast<HDRAWDIB>(context));
}

bool Win32PicturePlatform::drawDibDraw(
    DrawDibHandle context, DeviceContextHandle dc, int x, int y, int width,
    int height, const DibHeader* header, const void* bits, int sourceX,
    int sourceY, int sourceWidth, int sourceHeight, unsigned flags) {
  // DrawDib takes non-const pointers, so constness is dropped and the header is reinterpreted as a
  // BITMAPINFOHEADER, whose layout DibHeader must match; FALSE becomes false.
  return DrawDibDraw(static_cast<HDRAWDIB>(context), static_cast<HDC>(dc), x, y,
                     width, height,
                     reinterpret_cast<BITMAPINFOHEADER*>(
                         const_cast<DibHeader*>(header)),
                     const_cast<void*>(bits), sourceX, sourceY, sourceWidth,
                     sourceHeight, flags) != FALSE;
}

const void* Win32PicturePlatform::bitmapResource(uint16_t id, uint32_t* size) {
  // A null name gives the module of the executable, not of any library this code sits in.
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_BITMAP);
  if (!found) {
    return nullptr;
  }
  HGLOBAL loaded = LoadResource(module, found);
  if (!loaded) {
    return nullptr;
  }
  const void* bytes = LockResource(loaded);
  *size = SizeofResource(module, found);
  return bytes;
}

void* Win32PicturePlatform::allocate(uint32_t size) { return malloc(size); }

void Win32PicturePlatform::release(void* block) { free(block); }
