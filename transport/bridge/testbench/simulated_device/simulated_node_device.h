#ifndef NODVXD_SIMULATED_NODE_DEVICE_H
#define NODVXD_SIMULATED_NODE_DEVICE_H

#include <cstdint>

#include "device_platform.h"
#include "simulated_device_section.h"

struct DeviceControlReply;
struct DeviceInitBlock;

// A simulation of the node device driver for machines that have none. It
// lives in the transport's process behind the bridge's platform operations
// and serves one open device at a time, like the driver, whose gate knows no
// handle. Its queue memory, mutex and wake-up event are named objects
// (SimulatedDeviceSection), so that the DOS game, a process of its own, works
// on the same queues through SimulatedDosGame and posts the notifications.
//
// What the driver's contract leaves open is answered with simple values:
// - VXD_CTL_INIT replies initResult = INIT_RESULT (1); VXD_CTL_GET_BASE
//   replies queueBase, then totalBytes, QUEUE_COUNT (64) and
//   QUEUE_HEADER_SIZE (28) in the three base results; other reply bytes 0.
// - VXD_FN_GET_QUEUE_CTR (queue): the queue's node count, -1 for a queue
//   number of 64 or more.
// - VXD_FN_FLUSH_NODES: flushes nothing and returns 0.
// - VXD_FN_MCOUNT: the number of nodes moved, by either side, since
//   VXD_CTL_SET_POOLS.
// - VXD_FN_GET_MASTER_NODE: EAX the address of queue 0's header, ECX the
//   number of nodes.
// - VXD_FN_SANITY_CHECK: 0 when every ring and count is consistent and no
//   node is lost or doubled, else 1 + the first queue found wrong (65: nodes
//   missing).
// - VXD_CTL_WAKEUP is counted in the shared state (wakeUps), so that the
//   game can tell how often it was woken; VXD_CTL_UNINIT wakes the game
//   too, without counting, so that a game waiting for a reply stops waiting.
// - The end of the transport's process closes the device for the DOS game,
//   as VXD_CTL_UNINIT does: a game waiting for a reply stops waiting.
// - A function word without the tag, or an unknown function: -1. Before
//   VXD_CTL_INIT every function gives what the bridge gives for a zero
//   handle: -1 for functions 6 and 12, 0 for the others.
class SimulatedNodeDevice : public DevicePlatform {
 public:
  // Names the open device's id from VXD_CTL_INIT to VXD_CTL_UNINIT, so that
  // the DOS game started by the transport inherits it.
  static constexpr char ID_VARIABLE[] = "SIMULATED_NODE_DEVICE";
  static constexpr uint32_t INIT_RESULT = 1;

  uint32_t createFile(const char* path, uint32_t access, uint32_t sharing,
                      uint32_t disposition, uint32_t flags,
                      uint32_t* lastError) override;
  bool deviceIoControl(uint32_t device, uint32_t code, const void* input,
                       uint32_t inputSize, void* output,
                       uint32_t outputSize) override;
  void closeHandle(uint32_t device) override;
  void fastCall(GateRegisters* registers) override;

 private:
  bool init(const DeviceInitBlock& block, DeviceControlReply* reply);
  bool getBase(DeviceControlReply* reply);
  bool setPools(const NodePoolTable& table);
  bool uninit();
  uint32_t serve(uint32_t function, GateRegisters* registers);

  uint32_t handle = 0;
  uint32_t opens = 0;
  bool poolsSet = false;
  uint32_t nodeTotal = 0;
  SimulatedDeviceSection section;
};

#endif
