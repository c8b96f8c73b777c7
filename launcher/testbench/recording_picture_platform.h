#ifndef DLAUNCH_RECORDING_PICTURE_PLATFORM_H
#define DLAUNCH_RECORDING_PICTURE_PLATFORM_H

#include <map>
#include <vector>

#include "picture_platform.h"

// A stand-in for unit tests of the picture: bitmap resources are byte
// vectors of the test's, drawing contexts and heap blocks are counted, and
// the last drawing call is kept.
class RecordingPicturePlatform : public PicturePlatform {
 public:
  struct Drawing {
    DrawDibHandle context;
    DeviceContextHandle dc;
    int x, y, width, height;
    const DibHeader* header;
    const void* bits;
    int sourceX, sourceY, sourceWidth, sourceHeight;
    unsigned flags;
  };

  std::map<uint16_t, std::vector<uint8_t>> bitmaps;
  bool contextsAvailable = true;

  int openContexts = 0;
  int contextsOpened = 0;
  int liveBlocks = 0;
  int blocksAllocated = 0;
  std::vector<Drawing> drawings;

  DrawDibHandle drawDibOpen() override;
  void drawDibClose(DrawDibHandle context) override;
  bool drawDibDraw(DrawDibHandle context, DeviceContextHandle dc, int x, int y,
                   int width, int height, const DibHeader* header,
                   const void* bits, int sourceX, int sourceY, int sourceWidth,
                   int sourceHeight, unsigned flags) override;
  const void* bitmapResource(uint16_t id, uint32_t* size) override;
  void* allocate(uint32_t size) override;
  void release(void* block) override;
};

#endif
