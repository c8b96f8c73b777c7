/*
 * Each exported C function builds a NodeBridge over the platform that bridgePlatform returns and
 * forwards its arguments and result unchanged. No state is kept here; whatever lasts between calls
 * lives in that platform.
 */
#include <windows.h>

#include "bridge_platform.h"
#include "node_bridge.h"
#include "nodvxd.h"

namespace {

// A new bridge on every call, so successive calls share only the platform object.
NodeBridge bridge() { return NodeBridge(bridgePlatform()); }

}  // namespace

extern "C" {

uint32_t ZGenInitVxD(DeviceInitBlock* block) {
  return bridge().initVxD(block);
}

uint32_t ZGenUninitVxD(uint32_t device, uint32_t value) {
  return bridge().uninitVxD(device, value);
}

uint32_t ZGenWakeUp(uint32_t device) { return bridge().wakeUp(device); }

uint32_t ZGenGetQueueCtr(uint32_t device, uint32_t queue) {
  return bridge().getQueueCtr(device, queue);
}

uint32_t ZGenMoveTo(uint32_t device, uint32_t from, uint32_t to) {
  return bridge().moveTo(device, from, to);
}

uint32_t ZGenGetNode(uint32_t device, uint32_t queue) {
  return bridge().getNode(device, queue);
}

uint32_t ZGenGetMasterNode(uint32_t device, uint32_t* out) {
  return bridge().getMasterNode(device, out);
}

uint32_t ZGenFlushNodes(uint32_t device, uint32_t a, uint32_t b) {
  return bridge().flushNodes(device, a, b);
}

uint32_t ZGenMCount(uint32_t device, uint32_t a, uint32_t b) {
  return bridge().mCount(device, a, b);
}

uint32_t ZGenSanityCheck(uint32_t device) {
  return bridge().sanityCheck(device);
}

// Does nothing and reports success for every notification.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

}  // extern "C"
