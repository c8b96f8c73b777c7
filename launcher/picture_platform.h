#ifndef DLAUNCH_PICTURE_PLATFORM_H
#define DLAUNCH_PICTURE_PLATFORM_H

#include <cstdint>

#include "dib_header.h"

typedef void* DrawDibHandle;
typedef void* DeviceContextHandle;

// What the launch picture needs of the system: Video for Windows drawing,
// the program's bitmap resources and the heap. Win32PicturePlatform on
// Windows, RecordingPicturePlatform in unit tests.
class PicturePlatform {
 public:
  virtual ~PicturePlatform() = default;

  // A new drawing context, or null.
  virtual DrawDibHandle drawDibOpen() = 0;
  virtual void drawDibClose(DrawDibHandle context) = 0;
  // Stretches the source rectangle of the bitmap over the destination one.
  virtual bool drawDibDraw(DrawDibHandle context, DeviceContextHandle dc, int x,
                           int y, int width, int height,
                           const DibHeader* header, const void* bits,
                           int sourceX, int sourceY, int sourceWidth,
                           int sourceHeight, unsigned flags) = 0;

  // The bytes and size of the program's bitmap resource with this id; null
  // when it cannot be found, loaded, locked or sized.
  virtual const void* bitmapResource(uint16_t id, uint32_t* size) = 0;

  virtual void* allocate(uint32_t size) = 0;
  virtual void release(void* block) = 0;
};

#endif
