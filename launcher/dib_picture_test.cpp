#include "dib_picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "recording_picture_platform.h"

namespace {

const uint16_t PICTURE = 135;

// A packed bitmap: the header, then room for colours and pixels.
std::vector<uint8_t> packedBitmap(uint32_t headerSize, int bits,
                                  uint32_t coloursUsed, size_t size) {
  std::vector<uint8_t> bytes(size, 0xAB);
  DibHeader header = {};
  header.biSize = headerSize;
  header.biWidth = 318;
  header.biHeight = 192;
  header.biPlanes = 1;
  header.biBitCount = static_cast<uint16_t>(bits);
  header.biClrUsed = coloursUsed;
  memcpy(bytes.data(), &header, sizeof(header));
  return bytes;
}

TEST(DibPictureTest, TheBitsFollowTheHeaderAndTheColourTable) {
  const struct {
    uint32_t headerSize;
    int bits;
    uint32_t coloursUsed;
    ptrdiff_t offset;
  } cases[] = {
      {40, 8, 0, 1064},  // the launch picture
      {40, 4, 0, 104},  {40, 24, 0, 40}, {40, 8, 16, 104}, {40, 1, 0, 48},
  };
  for (const auto& test : cases) {
    RecordingPicturePlatform platform;
    platform.bitmaps[PICTURE] =
        packedBitmap(test.headerSize, test.bits, test.coloursUsed, 62504);
    CDibPicture picture(platform);
    ASSERT_TRUE(picture.Load(PICTURE));

    platform.drawings.clear();
    picture.Draw(nullptr, 1, 1);
    const auto* start =
        reinterpret_cast<const uint8_t*>(platform.drawings.at(0).header);

    EXPECT_EQ(test.offset, picture.GetBits() - start)
        << test.bits << " bits, " << test.coloursUsed << " colours used";
  }
}

TEST(DibPictureTest, ALoadCopiesTheWholeResourceAndDrawsItStretched) {
  RecordingPicturePlatform platform;
  platform.bitmaps[PICTURE] = packedBitmap(40, 8, 0, 62504);
  platform.bitmaps[PICTURE][62503] = 0x5A;
  CDibPicture picture(platform);

  ASSERT_TRUE(picture.Load(PICTURE));
  EXPECT_TRUE(picture.IsReady());
  EXPECT_TRUE(
      picture.Draw(reinterpret_cast<DeviceContextHandle>(0xDC), 640, 100));

  ASSERT_EQ(1u, platform.drawings.size());
  const RecordingPicturePlatform::Drawing& drawing = platform.drawings[0];
  const auto* copy = reinterpret_cast<const uint8_t*>(drawing.header);
  EXPECT_NE(platform.bitmaps[PICTURE].data(), copy);
  EXPECT_EQ(0, memcmp(platform.bitmaps[PICTURE].data(), copy, 62504));
  EXPECT_EQ(copy + 1064, drawing.bits);
  EXPECT_EQ(reinterpret_cast<DeviceContextHandle>(0xDC), drawing.dc);
  EXPECT_EQ(reinterpret_cast<DrawDibHandle>(1), drawing.context);
  EXPECT_EQ(0, drawing.x);
  EXPECT_EQ(0, drawing.y);
  EXPECT_EQ(640, drawing.width);
  EXPECT_EQ(100, drawing.height);
  EXPECT_EQ(0, drawing.sourceX);
  EXPECT_EQ(0, drawing.sourceY);
  EXPECT_EQ(318, drawing.sourceWidth);
  EXPECT_EQ(192, drawing.sourceHeight);
  EXPECT_EQ(0u, drawing.flags);

  picture.Draw(nullptr, 10, 10);
  EXPECT_EQ(nullptr, platform.drawings[1].dc);
}

TEST(DibPictureTest, TwoLoadsLeaveOneContextAndOneCopy) {
  RecordingPicturePlatform platform;
  platform.bitmaps[PICTURE] = packedBitmap(40, 8, 0, 62504);
  {
    CDibPicture picture(platform);
    picture.Load(PICTURE);
    picture.Load(PICTURE);

    EXPECT_EQ(2, platform.contextsOpened);
    EXPECT_EQ(1, platform.openContexts);
    EXPECT_EQ(2, platform.blocksAllocated);
    EXPECT_EQ(1, platform.liveBlocks);
  }
  EXPECT_EQ(0, platform.openContexts);
  EXPECT_EQ(0, platform.liveBlocks);
}

TEST(DibPictureTest, WithoutAContextNothingIsHeld) {
  RecordingPicturePlatform platform;
  platform.bitmaps[PICTURE] = packedBitmap(40, 8, 0, 62504);
  CDibPicture picture(platform);
  ASSERT_TRUE(picture.Load(PICTURE));
  platform.contextsAvailable = false;

  EXPECT_FALSE(picture.Load(PICTURE));

  EXPECT_FALSE(picture.IsReady());
  EXPECT_EQ(0, platform.openContexts);
  EXPECT_EQ(0, platform.liveBlocks);
}

TEST(DibPictureTest, WithoutTheBitmapTheContextStaysOpenAndNothingIsReady) {
  RecordingPicturePlatform platform;
  CDibPicture picture(platform);

  EXPECT_FALSE(picture.Load(PICTURE));

  EXPECT_FALSE(picture.IsReady());
  EXPECT_EQ(1, platform.openContexts);
  EXPECT_EQ(0, platform.blocksAllocated);
  picture.Close();
  EXPECT_EQ(0, platform.openContexts);
}

}  // namespace
