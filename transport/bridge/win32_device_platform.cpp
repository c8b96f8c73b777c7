/*
 * Implements DevicePlatform over Win32, carrying device handles as 32-bit numbers and casting them
 * back to HANDLE for each call. A failed file open is reported as 0 together with the Win32 error,
 * control calls report only whether they succeeded, and fast calls raise interrupt 0x48 with EAX,
 * EBX and ECX loaded from GateRegisters, then store EAX and ECX back.
 */
#include "win32_device_platform.h"

#include <windows.h>

#include "device_protocol.h"

namespace {

HANDLE toHandle(uint32_t device) {
  return reinterpret_cast<HANDLE>(uintptr_t(device));
}

}  // namespace

uint32_t Win32DevicePlatform::createFile(const char* path, uint32_t access,
                                         uint32_t sharing, uint32_t disposition,
                                         uint32_t flags, uint32_t* lastError) {
  HANDLE handle = CreateFileA(path, access, sharing, nullptr, disposition,
                              flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    *lastError = GetLastError();
    // 0 marks failure, and lastError is written only on this path.
    return 0;
  }
  return uint32_t(reinterpret_cast<uintptr_t>(handle));
}

bool Win32DevicePlatform::deviceIoControl(uint32_t device, uint32_t code,
                                          const void* input, uint32_t inputSize,
                                          void* output, uint32_t outputSize) {
  // The byte count DeviceIoControl returns is dropped, and no overlapped I/O is used.
  DWORD returned = 0;
  return DeviceIoControl(toHandle(device), code, const_cast<void*>(input),
                         inputSize, output, outputSize, &returned,
                         nullptr) != FALSE;
}

void Win32DevicePlatform::closeHandle(uint32_t device) {
  CloseHandle(toHandle(device));
}

void Win32DevicePlatform::fastCall(GateRegisters* registers) {
  static_assert(VXD_FAST_CALL_INT == 0x48, "the gate below is int 0x48");
  uint32_t eax = registers->eax;
  uint32_t ebx = registers->ebx;
  uint32_t ecx = registers->ecx;
  // The device may change any register but those it returns; EBX is treated
  // as changed too.
  asm volatile("int $0x48"
               : "+a"(eax), "+b"(ebx), "+c"(ecx)
               :
               : "edx", "esi", "edi", "memory", "cc");
  // EBX after the gate is not copied back into registers.
  registers->eax = eax;
  registers->ecx = ecx;
}
