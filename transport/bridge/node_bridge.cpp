/*
 * Drives the node device through a DevicePlatform. initVxD opens the device, then makes the INIT,
 * GET_BASE and SET_POOLS control calls in that order, copying reply words into the caller's block
 * between them. Every other public method is one control call or one fast call, and returns a
 * fixed value on a zero handle without touching the device.
 */
#include "node_bridge.h"

#include <windows.h>

#include "device_protocol.h"
#include "node_pool_table.h"

// The pool table address stored in the block is turned back into a pointer, which works only with
// 32-bit pointers.
static_assert(sizeof(void*) == 4, "the device's records carry 32-bit addresses");

namespace {

constexpr uint32_t ZERO_HANDLE_MINUS_ONE = 0xFFFFFFFF;

const void* addressOf(uint32_t address) {
  return reinterpret_cast<const void*>(uintptr_t(address));
}

}  // namespace

bool NodeBridge::control(uint32_t device, uint32_t code, const void* input,
                         uint32_t inputSize, DeviceControlReply* reply) {
  return platform.deviceIoControl(device, code, input, inputSize, reply,
                                  sizeof(DeviceControlReply));
}

GateRegisters NodeBridge::fastCall(uint32_t function, uint32_t ebx,
                                   uint32_t ecx) {
  // For example, function 7 gives the word 0x000718AA: the function in the high half, the tag in
  // the low half.
  GateRegisters registers = {fastCallWord(function), ebx, ecx};
  platform.fastCall(&registers);
  return registers;
}

uint32_t NodeBridge::initVxD(DeviceInitBlock* block) {
  uint32_t lastError = 0;
  uint32_t device = platform.createFile(NODE_DEVICE_PATH, 0, 0, OPEN_EXISTING,
                                        FILE_FLAG_DELETE_ON_CLOSE, &lastError);
  if (device == 0) {
    return lastError;
  }
  // Recorded before the control calls, since the INIT and GET_BASE inputs carry the whole block,
  // handle included.
  block->device = device;

  DeviceControlReply reply = {};
  if (!control(device, VXD_CTL_INIT, block, sizeof(*block), &reply)) {
    return ERROR_NOT_SUPPORTED;
  }
  block->initResult = reply.initResult;

  // Each reply is zeroed first, so words the device leaves unwritten read as 0.
  reply = {};
  if (!control(device, VXD_CTL_GET_BASE, block, sizeof(*block), &reply)) {
    return ERROR_NOT_SUPPORTED;
  }
  block->queueBase = reply.queueBase;
  block->baseResult1 = reply.baseResult1;
  block->baseResult2 = uint16_t(reply.baseResult2);
  block->baseResult3 = uint16_t(reply.baseResult3);

  reply = {};
  // The input here is the caller's pool table at the address held in the block, not the block
  // itself.
  if (!control(device, VXD_CTL_SET_POOLS, addressOf(block->poolTable),
               sizeof(NodePoolTable), &reply)) {
    return ERROR_NOT_SUPPORTED;
  }
  return 0;
}

uint32_t NodeBridge::uninitVxD(uint32_t device, uint32_t value) {
  if (device == 0) {
    return 0;
  }
  DeviceControlReply reply = {};
  // The uninit call's reply and success are ignored, and the handle is closed either way.
  control(device, VXD_CTL_UNINIT, &value, sizeof(value), &reply);
  platform.closeHandle(device);
  return 0;
}

uint32_t NodeBridge::wakeUp(uint32_t device) {
  if (device == 0) {
    return 0;
  }
  DeviceControlReply reply = {};
  control(device, VXD_CTL_WAKEUP, nullptr, 0, &reply);
  return 1;
}

uint32_t NodeBridge::getQueueCtr(uint32_t device, uint32_t queue) {
  if (device == 0) {
    return ZERO_HANDLE_MINUS_ONE;
  }
  return fastCall(VXD_FN_GET_QUEUE_CTR, queue, 0).eax;
}

uint32_t NodeBridge::moveTo(uint32_t device, uint32_t from, uint32_t to) {
  if (device == 0) {
    return 0;
  }
  return fastCall(VXD_FN_MOVE_TO, from, to).eax;
}

uint32_t NodeBridge::getNode(uint32_t device, uint32_t queue) {
  if (device == 0) {
    return 0;
  }
  return fastCall(VXD_FN_GET_NODE, queue, 0).eax;
}

uint32_t NodeBridge::getMasterNode(uint32_t device, uint32_t* out) {
  if (device == 0) {
    return 0;
  }
  // The device's second result comes back in ECX and goes to *out, which must be writable; EAX is
  // returned.
  GateRegisters registers = fastCall(VXD_FN_GET_MASTER_NODE, 0, 0);
  *out = registers.ecx;
  return registers.eax;
}

uint32_t NodeBridge::flushNodes(uint32_t device, uint32_t a, uint32_t b) {
  if (device == 0) {
    return 0;
  }
  return fastCall(VXD_FN_FLUSH_NODES, a, b).eax;
}

uint32_t NodeBridge::mCount(uint32_t device, uint32_t a, uint32_t b) {
  if (device == 0) {
    return 0;
  }
  return fastCall(VXD_FN_MCOUNT, a, b).eax;
}

uint32_t NodeBridge::sanityCheck(uint32_t device) {
  if (device == 0) {
    return ZERO_HANDLE_MINUS_ONE;
  }
  return fastCall(VXD_FN_SANITY_CHECK, 0, 0).eax;
}
