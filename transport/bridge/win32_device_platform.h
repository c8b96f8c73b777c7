#ifndef NODVXD_WIN32_DEVICE_PLATFORM_H
#define NODVXD_WIN32_DEVICE_PLATFORM_H

#include "device_platform.h"

// The real platform: Win32 file and control calls, and the device's gate on
// interrupt 0x48 raised from the calling thread.
class Win32DevicePlatform : public DevicePlatform {
 public:
  uint32_t createFile(const char* path, uint32_t access, uint32_t sharing,
                      uint32_t disposition, uint32_t flags,
                      uint32_t* lastError) override;
  bool deviceIoControl(uint32_t device, uint32_t code, const void* input,
                       uint32_t inputSize, void* output,
                       uint32_t outputSize) override;
  void closeHandle(uint32_t device) override;
  void fastCall(GateRegisters* registers) override;
};

#endif
