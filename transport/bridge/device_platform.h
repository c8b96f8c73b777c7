#ifndef NODVXD_DEVICE_PLATFORM_H
#define NODVXD_DEVICE_PLATFORM_H

#include <cstdint>

// The registers of one fast call through the device's gate.
struct GateRegisters {
  uint32_t eax;  // function word in, result out
  uint32_t ebx;  // first argument
  uint32_t ecx;  // second argument in, second result out
};

// The four platform operations the bridge rests on. Device handles are
// 32-bit values; 0 is never a valid one.
class DevicePlatform {
 public:
  virtual ~DevicePlatform() = default;

  // Opens a file or device like CreateFileA (no security attributes, no
  // template). Returns the handle, or 0 with the thread's last-error code in
  // *lastError.
  virtual uint32_t createFile(const char* path, uint32_t access,
                              uint32_t sharing, uint32_t disposition,
                              uint32_t flags, uint32_t* lastError) = 0;

  // One synchronous control call like DeviceIoControl; true on success.
  virtual bool deviceIoControl(uint32_t device, uint32_t code,
                               const void* input, uint32_t inputSize,
                               void* output, uint32_t outputSize) = 0;

  virtual void closeHandle(uint32_t device) = 0;

  // Raises the device's software interrupt with these registers and leaves
  // in them what the device returns.
  virtual void fastCall(GateRegisters* registers) = 0;
};

#endif
