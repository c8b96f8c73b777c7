#include "dib_picture.h"

#include <cstring>

CDibPicture::~CDibPicture() { Close(); }

bool CDibPicture::Load(uint16_t id) {
  Close();
  m_hDrawDib = m_platform.drawDibOpen();
  if (!m_hDrawDib) {
    Close();
    return false;
  }
  uint32_t size = 0;
  const void* resource = m_platform.bitmapResource(id, &size);
  if (!resource || size == 0) {
    return false;
  }
  m_pDib = static_cast<uint8_t*>(m_platform.allocate(size));
  if (!m_pDib) {
    return false;
  }
  memcpy(m_pDib, resource, size);
  return true;
}

bool CDibPicture::Draw(DeviceContextHandle dc, int width, int height) {
  const auto* header = reinterpret_cast<const DibHeader*>(m_pDib);
  return m_platform.drawDibDraw(m_hDrawDib, dc, 0, 0, width, height, header,
                                GetBits(), 0, 0, header->biWidth,
                                header->biHeight, 0);
}

uint8_t* CDibPicture::GetBits() const {
  const auto* header = reinterpret_cast<const DibHeader*>(m_pDib);
  uint32_t colours;
  if (header->biSize >= 36 && header->biClrUsed != 0) {
    colours = header->biClrUsed;
  } else if (header->biBitCount == 24) {
    colours = 0;
  } else {
    colours = 1u << header->biBitCount;
  }
  return m_pDib + header->biSize + 4 * colours;
}

void CDibPicture::Close() {
  if (m_hDrawDib) {
    m_platform.drawDibClose(m_hDrawDib);
    m_hDrawDib = nullptr;
  }
  FreeDib();
}

void CDibPicture::FreeDib() {
  if (m_pDib) {
    m_platform.release(m_pDib);
    m_pDib = nullptr;
  }
}
