#ifndef NODVXD_NODVXD_H
#define NODVXD_NODVXD_H

#include <cstdint>

#include "device_init_block.h"

// The exports of NodVxD.dll: plain functions, the caller cleans the stack.
// Every one but ZGenInitVxD takes the device handle from the init block.
extern "C" {
uint32_t ZGenInitVxD(DeviceInitBlock* block);
uint32_t ZGenUninitVxD(uint32_t device, uint32_t value);
uint32_t ZGenWakeUp(uint32_t device);
uint32_t ZGenGetQueueCtr(uint32_t device, uint32_t queue);
uint32_t ZGenMoveTo(uint32_t device, uint32_t from, uint32_t to);
uint32_t ZGenGetNode(uint32_t device, uint32_t queue);
uint32_t ZGenGetMasterNode(uint32_t device, uint32_t* out);
uint32_t ZGenFlushNodes(uint32_t device, uint32_t a, uint32_t b);
uint32_t ZGenMCount(uint32_t device, uint32_t a, uint32_t b);
uint32_t ZGenSanityCheck(uint32_t device);
}

#endif
