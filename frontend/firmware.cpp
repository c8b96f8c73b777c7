/*
 * Reads the firmware file anew on every call, hashes it with md5Hex and compares the hex digest
 * with fixed strings. A missing file gives false or "" without being hashed.
 */
#include "firmware.h"

#include "file_ops.h"
#include "md5.h"

bool Firmware::hasKnownVerPng() const {
  const char* path = "/usr/retroarch/ver.png";
  if (!fileExists(path))
    return false;
  return md5Hex(readFile(path)) == "f2af55cda0f15e1f89c1ee16f3ada0f0";
}

std::string Firmware::timestampDigest() const {
  const char* path = "/timestamp";
  if (!fileExists(path))
    return "";
  return md5Hex(readFile(path));
}

bool Firmware::hasKnownTimestamp() const {
  std::string digest = timestampDigest();
  // A missing /timestamp gives "", which equals neither digest, so the answer is false.
  return digest == "a3aa39288b959e3b9590b2ed77ebc13d" ||
         digest == "f4306e9a5d9edd29d8206cbea81b4ff6";
}
