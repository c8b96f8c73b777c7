/*
 * Returns one function-local Win32DevicePlatform, built on the first call.
 */
#include "bridge_platform.h"
#include "win32_device_platform.h"

DevicePlatform& bridgePlatform() {
  static Win32DevicePlatform platform;
  return platform;
}
