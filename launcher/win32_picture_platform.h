/*
 * Declares the Win32 picture platform, whose overrides each forward to one system or runtime call.
 */
#ifndef DLAUNCH_WIN32_PICTURE_PLATFORM_H
#define DLAUNCH_WIN32_PICTURE_PLATFORM_H

#include "picture_platform.h"

// The real platform: Video for Windows, the program's own resources, the
// runtime's heap.
class Win32PicturePlatform : public PicturePlatform {
 public:
  DrawDibHandle drawDibOpen() override;
  void drawDibClose(DrawDibHandle context) override;
  bool drawDibDraw(DrawDibHandle context, DeviceContextHandle dc, int x, int y,
                   int width, int height, const DibHeader* header,
                   const void* bits, int sourceX, int sourceY, int sourceWidth,
                   int sourceHeight, unsigned flags) override;
  // Returns the resource's bytes and sets *size, or returns null with *size untouched when the
  // bitmap is not found or cannot be loaded.
  const void* bitmapResource(uint16_t id, uint32_t* size) override;
  void* allocate(uint32_t size) override;
  void release(void* block) override;
};

#endif
