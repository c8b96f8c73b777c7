/*
 * Counts drawing contexts and heap blocks, both live and in total, so a test can check that each
 * open or allocate is matched. Every drawing call is kept with all its arguments, and bitmap
 * resources come from the test's bitmaps map.
 */
#include "recording_picture_platform.h"

#include <cstdlib>

DrawDibHandle RecordingPicturePlatform::drawDibOpen() {
  // With contextsAvailable false, opening fails without counting.
  if (!contextsAvailable) {
    return nullptr;
  }
  ++openContexts;
  ++contextsOpened;
  // The handle is the running count, so the first context is 1 and none is null.
  return reinterpret_cast<DrawDibHandle>(
      static_cast<uintptr_t>(contextsOpened));
}

void RecordingPicturePlatform::drawDibClose(DrawDibHandle) { --openContexts; }

bool RecordingPicturePlatform::drawDibDraw(
    DrawDibHandle context, DeviceContextHandle dc, int x, int y, int width,
    int height, const DibHeader* header, const void* bits, int sourceX,
    int sourceY, int sourceWidth, int sourceHeight, unsigned flags) {
  drawings.push_back({context, dc, x, y, width, height, header, bits, sourceX,
                      sourceY, sourceWidth, sourceHeight, flags});
  return true;
}

const void* RecordingPicturePlatform::bitmapResource(uint16_t id,
                                                     uint32_t* size) {
  auto found = bitmaps.find(id);
  if (found == bitmaps.end()) {
    // An unknown id gives nullptr and leaves size unchanged.
    return nullptr;
  }
  *size = static_cast<uint32_t>(found->second.size());
  return found->second.data();
}

void* RecordingPicturePlatform::allocate(uint32_t size) {
  ++liveBlocks;
  ++blocksAllocated;
  return malloc(size);
}

void RecordingPicturePlatform::release(void* block) {
  --liveBlocks;
  free(block);
}
