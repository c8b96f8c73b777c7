#ifndef NODVXD_DEVICE_PROTOCOL_H
#define NODVXD_DEVICE_PROTOCOL_H

#include <cstddef>
#include <cstdint>

// How the node device is reached: its path, its control codes and its
// fast-call gate on a software interrupt.

constexpr char NODE_DEVICE_PATH[] = "\\\\.\\ZNodVxD.VXD";

// Device control codes. Every call is synchronous and gets a 40-byte
// DeviceControlReply as its output buffer.
constexpr uint32_t VXD_CTL_INIT = 1;       // input: DeviceInitBlock
constexpr uint32_t VXD_CTL_GET_BASE = 2;   // input: DeviceInitBlock
constexpr uint32_t VXD_CTL_UNINIT = 3;     // input: one 32-bit value
constexpr uint32_t VXD_CTL_WAKEUP = 4;     // no input
constexpr uint32_t VXD_CTL_SET_POOLS = 5;  // input: NodePoolTable

// The fast-call gate: EAX carries the function word in and the result out,
// EBX the first argument, ECX the second argument in and a second result out.
constexpr uint8_t VXD_FAST_CALL_INT = 0x48;
constexpr uint32_t VXD_FAST_CALL_TAG = 0x18AA;

constexpr uint32_t VXD_FN_GET_QUEUE_CTR = 6;
constexpr uint32_t VXD_FN_MOVE_TO = 7;
constexpr uint32_t VXD_FN_GET_NODE = 8;
constexpr uint32_t VXD_FN_FLUSH_NODES = 9;
constexpr uint32_t VXD_FN_MCOUNT = 10;
constexpr uint32_t VXD_FN_GET_MASTER_NODE = 11;
constexpr uint32_t VXD_FN_SANITY_CHECK = 12;

// The function number in the high 16 bits, the tag in the low 16 bits.
constexpr uint32_t fastCallWord(uint32_t function) {
  return function << 16 | VXD_FAST_CALL_TAG;
}

// The output buffer of every control call. Only these words are read.
#pragma pack(push, 1)
struct DeviceControlReply {
  uint8_t unused1[16];
  uint32_t queueBase;    // after VXD_CTL_GET_BASE
  uint32_t initResult;   // after VXD_CTL_INIT
  uint32_t baseResult1;  // after VXD_CTL_GET_BASE
  uint32_t baseResult2;  // after VXD_CTL_GET_BASE, low 16 bits used
  uint32_t baseResult3;  // after VXD_CTL_GET_BASE, low 16 bits used
  uint8_t unused2[4];
};
#pragma pack(pop)

static_assert(sizeof(DeviceControlReply) == 40, "the reply is 40 bytes");
static_assert(offsetof(DeviceControlReply, queueBase) == 16, "layout");
static_assert(offsetof(DeviceControlReply, baseResult3) == 32, "layout");

#endif
