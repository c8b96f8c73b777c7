#ifndef DLAUNCH_DIB_PICTURE_H
#define DLAUNCH_DIB_PICTURE_H

#include <cstdint>

#include "framework/object.h"
#include "picture_platform.h"

// A bitmap resource copied to the heap and drawn stretched through a Video
// for Windows drawing context.
class CDibPicture : public CObject {
 public:
  explicit CDibPicture(PicturePlatform& platform) : m_platform(platform) {}
  ~CDibPicture() override;
  CDibPicture(const CDibPicture&) = delete;
  CDibPicture& operator=(const CDibPicture&) = delete;

  // Drops what it held, opens a drawing context and copies the bitmap
  // resource. FALSE when either fails; without the bitmap the context stays
  // open.
  bool Load(uint16_t id);
  // The whole bitmap over (0, 0, width, height); a null device context is
  // handed on as such.
  bool Draw(DeviceContextHandle dc, int width, int height);
  // The first pixel row: after the header and the colour table.
  uint8_t* GetBits() const;
  void Close();
  void FreeDib();

  // Both a drawing context and a bitmap.
  bool IsReady() const { return m_hDrawDib && m_pDib; }

 private:
  PicturePlatform& m_platform;
  DrawDibHandle m_hDrawDib = nullptr;
  uint8_t* m_pDib = nullptr;
};

#endif
