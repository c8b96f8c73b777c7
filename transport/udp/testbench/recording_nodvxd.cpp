// A stand-in for the bridge nodvxd.dll, for the tests: it records every call
// as a line in the file that RECORDING_NODVXD_LOG names, and its
// ZGenInitVxD fails after the device's open, with the handle
// RECORDED_DEVICE recorded in the block. With RECORDING_NODVXD_EMPTY set,
// ZGenInitVxD succeeds instead, with a device whose 64 queues are all
// empty: not a node to be had. Built twice: complete, and without
// ZGenMoveTo (recording_nodvxd_incomplete.def).
#include <windows.h>

#include <cstdarg>
#include <cstdio>

#include "node_pool_table.h"
#include "nodvxd.h"
#include "queue_header.h"

namespace {

constexpr uint32_t RECORDED_DEVICE = 0x5EED0001;

// The queue memory of the empty device.
QueueHeader g_emptyQueues[64];

uint32_t EmptyDeviceBase() {
  for (QueueHeader& header : g_emptyQueues) {
    header.self = header.first = uint32_t(uintptr_t(&header));
    header.count = 0;
  }
  return uint32_t(uintptr_t(g_emptyQueues));
}

void record(const char* format, ...) {
  char file[MAX_PATH];
  DWORD length = GetEnvironmentVariableA("RECORDING_NODVXD_LOG", file, MAX_PATH);
  FILE* log = length > 0 && length < MAX_PATH ? fopen(file, "a") : nullptr;
  if (!log) {
    return;
  }
  va_list arguments;
  va_start(arguments, format);
  vfprintf(log, format, arguments);
  va_end(arguments);
  fputc('\n', log);
  fclose(log);
}

}  // namespace

extern "C" {

// Records the block's fields and the pool table's 64 rows (count/size),
// then fails as a control call after the open does, or gives the empty
// device.
uint32_t ZGenInitVxD(DeviceInitBlock* block) {
  char rows[64 * 24] = {};
  const NodePoolEntry* entries =
      reinterpret_cast<const NodePoolEntry*>(uintptr_t(block->poolTable));
  size_t used = 0;
  for (uint32_t q = 0; q < 64; ++q) {
    used += snprintf(rows + used, sizeof(rows) - used, " %u/%u",
                     entries[q].nodeCount, entries[q].dataSize);
  }
  record("ZGenInitVxD window=%x message=%u totalBytes=%u device=%x "
         "queueBase=%x pools:%s",
         block->window, block->message, block->totalBytes, block->device,
         block->queueBase, rows);
  block->device = RECORDED_DEVICE;
  if (GetEnvironmentVariableA("RECORDING_NODVXD_EMPTY", nullptr, 0) > 0) {
    block->queueBase = EmptyDeviceBase();
    return 0;
  }
  return ERROR_NOT_SUPPORTED;
}

uint32_t ZGenUninitVxD(uint32_t device, uint32_t value) {
  record("ZGenUninitVxD device=%x value=%x", device, value);
  return 0;
}

uint32_t ZGenWakeUp(uint32_t device) {
  record("ZGenWakeUp device=%x", device);
  return 1;
}

uint32_t ZGenMoveTo(uint32_t device, uint32_t from, uint32_t to) {
  record("ZGenMoveTo device=%x from=%u to=%u", device, from, to);
  return 0;
}

uint32_t ZGenGetNode(uint32_t device, uint32_t queue) {
  record("ZGenGetNode device=%x queue=%u", device, queue);
  return 0;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

}  // extern "C"
