#ifndef NODVXD_NODE_BRIDGE_H
#define NODVXD_NODE_BRIDGE_H

#include <cstdint>

#include "device_init_block.h"
#include "device_platform.h"

struct DeviceControlReply;

// The logic behind the ten ZGen exports, on top of a DevicePlatform. It keeps
// no state: the device handle comes back with every call.
class NodeBridge {
 public:
  explicit NodeBridge(DevicePlatform& platform) : platform(platform) {}

  // Opens and initialises the device. 0, or the failed open's last-error
  // code, or ERROR_NOT_SUPPORTED when a control call fails (the handle then
  // stays open and recorded in the block).
  uint32_t initVxD(DeviceInitBlock* block);
  // Always 0; closes the handle even when the control call fails.
  uint32_t uninitVxD(uint32_t device, uint32_t value);
  // 1 once the wake-up has been issued, 0 for a zero handle.
  uint32_t wakeUp(uint32_t device);

  // The fast calls: EAX as the device returns it, or the fixed zero-handle
  // value (-1 for getQueueCtr and sanityCheck, 0 for the others).
  uint32_t getQueueCtr(uint32_t device, uint32_t queue);
  uint32_t moveTo(uint32_t device, uint32_t from, uint32_t to);
  uint32_t getNode(uint32_t device, uint32_t queue);
  uint32_t getMasterNode(uint32_t device, uint32_t* out);
  uint32_t flushNodes(uint32_t device, uint32_t a, uint32_t b);
  uint32_t mCount(uint32_t device, uint32_t a, uint32_t b);
  uint32_t sanityCheck(uint32_t device);

 private:
  bool control(uint32_t device, uint32_t code, const void* input,
               uint32_t inputSize, DeviceControlReply* reply);
  GateRegisters fastCall(uint32_t function, uint32_t ebx, uint32_t ecx);

  DevicePlatform& platform;
};

#endif
