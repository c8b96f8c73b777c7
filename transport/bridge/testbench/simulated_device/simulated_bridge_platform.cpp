/*
 * Gives the exports one simulated device, created on first use and shared by every later call.
 */
#include "bridge_platform.h"
#include "simulated_node_device.h"

DevicePlatform& bridgePlatform() {
  static SimulatedNodeDevice device;
  return device;
}
