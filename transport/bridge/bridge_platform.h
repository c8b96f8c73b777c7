#ifndef NODVXD_BRIDGE_PLATFORM_H
#define NODVXD_BRIDGE_PLATFORM_H

#include "device_platform.h"

// The platform the exports of this build of the library run on: the real
// driver, or the simulated device.
DevicePlatform& bridgePlatform();

#endif
