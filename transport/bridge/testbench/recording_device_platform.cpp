/*
 * Each of the four operations appends a Call with its arguments to calls and answers from the
 * fields the test set: handle and openError, replies, failingCodes and gateAnswer.
 */
#include "recording_device_platform.h"

#include <algorithm>
#include <cstring>

uint32_t RecordingDevicePlatform::createFile(const char* path, uint32_t access,
                                             uint32_t sharing,
                                             uint32_t disposition,
                                             uint32_t flags,
                                             uint32_t* lastError) {
  Call call = {};
  call.operation = CREATE_FILE;
  call.path = path;
  call.access = access;
  call.sharing = sharing;
  call.disposition = disposition;
  call.flags = flags;
  calls.push_back(call);
  // lastError is written only on failure; a successful open leaves the caller's value.
  if (handle == 0) {
    *lastError = openError;
  }
  return handle;
}

bool RecordingDevicePlatform::deviceIoControl(uint32_t device, uint32_t code,
                                              const void* input,
                                              uint32_t inputSize, void* output,
                                              uint32_t outputSize) {
  Call call = {};
  call.operation = DEVICE_IO_CONTROL;
  call.device = device;
  call.code = code;
  const uint8_t* bytes = static_cast<const uint8_t*>(input);
  // The input is copied so the test can inspect it after the bridge's buffer is gone.
  call.input.assign(bytes, bytes + inputSize);
  call.outputSize = outputSize;
  calls.push_back(call);
  auto reply = replies.find(code);
  // The reply is copied, up to the smaller of outputSize and its own length, before failure is
  // decided, so a failing call still fills the output.
  if (reply != replies.end()) {
    memcpy(output, reply->second.data(),
           std::min<size_t>(outputSize, reply->second.size()));
  }
  return failingCodes.count(code) == 0;
}

void RecordingDevicePlatform::closeHandle(uint32_t device) {
  Call call = {};
  call.operation = CLOSE_HANDLE;
  call.device = device;
  calls.push_back(call);
}

void RecordingDevicePlatform::fastCall(GateRegisters* registers) {
  Call call = {};
  call.operation = FAST_CALL;
  // The registers are logged as raised before the answer overwrites them; only EAX and ECX are
  // answered, and EBX keeps what the caller put there.
  call.registers = *registers;
  calls.push_back(call);
  registers->eax = gateAnswer.eax;
  registers->ecx = gateAnswer.ecx;
}
