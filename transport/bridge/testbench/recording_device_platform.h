#ifndef NODVXD_RECORDING_DEVICE_PLATFORM_H
#define NODVXD_RECORDING_DEVICE_PLATFORM_H

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "device_platform.h"

// A stand-in platform for unit tests: records every call with its arguments
// and answers as the test has set it up.
class RecordingDevicePlatform : public DevicePlatform {
 public:
  enum Operation { CREATE_FILE, DEVICE_IO_CONTROL, CLOSE_HANDLE, FAST_CALL };

  struct Call {
    Operation operation;
    std::string path;  // CREATE_FILE
    uint32_t access, sharing, disposition, flags;
    uint32_t device;  // DEVICE_IO_CONTROL, CLOSE_HANDLE
    uint32_t code;
    std::vector<uint8_t> input;
    uint32_t outputSize;
    GateRegisters registers;  // FAST_CALL: as raised
  };

  // Answers. createFile gives `handle`, or fails with `openError` when the
  // handle is 0. A control call writes its reply (if any) into the output
  // buffer, also when it then fails.
  uint32_t handle = 0x00C0FFEE;
  uint32_t openError = 0;
  std::map<uint32_t, std::vector<uint8_t>> replies;  // by control code
  std::set<uint32_t> failingCodes;
  GateRegisters gateAnswer = {};  // EAX and ECX after a fast call

  std::vector<Call> calls;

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
