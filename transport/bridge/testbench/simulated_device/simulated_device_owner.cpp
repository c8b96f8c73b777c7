// For the tests: a process that opens the simulated node device as the
// transport does and then only lives, until the test ends it:
//
//   simulated_device_owner FILE
//
// It initialises the device through the simulated nodvxd.dll beside it,
// puts a 512-byte node into the request buffer queue, as the transport's
// construction does, writes the device's id into FILE and sleeps. Exit code
// 2 when the device cannot be set up, 1 for wrong usage.
#include <windows.h>

#include <cstdio>

#include "node_pool_table.h"
#include "nodvxd_library.h"
#include "queue_numbers.h"
#include "simulated_node_device.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    return 1;
  }
  NodVxdLibrary library;
  NodePoolTable table = transportPoolTable();
  DeviceInitBlock block = {};
  block.message = 2024;
  block.totalBytes = DEVICE_MEMORY_BYTES;
  block.poolTable = uint32_t(reinterpret_cast<uintptr_t>(&table));
  if (!library.load("nodvxd.dll") || library.initVxD(&block) != 0 ||
      library.moveTo(block.device, POOL_QUEUE_FIRST + 3, REQUEST_BUFFER_QUEUE) == 0) {
    return 2;
  }
  char id[64] = {};
  GetEnvironmentVariableA(SimulatedNodeDevice::ID_VARIABLE, id, sizeof(id));
  FILE* file = fopen(argv[1], "w");
  if (!file) {
    return 2;
  }
  fputs(id, file);
  fclose(file);
  Sleep(INFINITE);
  return 0;
}
