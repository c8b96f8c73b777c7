#ifndef NODVXD_DEVICE_INIT_BLOCK_H
#define NODVXD_DEVICE_INIT_BLOCK_H

#include <cstddef>
#include <cstdint>

// The block that the transport hands to ZGenInitVxD and that travels to the
// node device as the input of its first two control calls. The caller fills
// window, message, totalBytes and poolTable and zeroes the rest; the bridge
// fills in the others. Addresses are 32-bit, as the caller's process sees
// them.
#pragma pack(push, 1)
struct DeviceInitBlock {
  uint32_t window;       // receives the device's notifications
  uint32_t message;      // window message number of those notifications
  uint32_t totalBytes;   // bytes of queue memory to set up
  uint32_t device;       // handle of the open device; 0 until opened
  uint32_t queueBase;    // address of the first of the 64 queue headers
  uint32_t initResult;   // from the VXD_CTL_INIT reply
  uint32_t baseResult1;  // from the VXD_CTL_GET_BASE reply
  uint16_t baseResult2;  // low 16 bits of a VXD_CTL_GET_BASE reply word
  uint16_t baseResult3;  // low 16 bits of another one
  uint32_t poolTable;    // address of the caller's NodePoolTable
};
#pragma pack(pop)

static_assert(sizeof(DeviceInitBlock) == 36, "DeviceInitBlock is 36 bytes");
static_assert(offsetof(DeviceInitBlock, baseResult2) == 28, "layout");
static_assert(offsetof(DeviceInitBlock, poolTable) == 32, "layout");

#endif
