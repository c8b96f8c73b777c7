/*
 * Builds a printf-into-dd shell line and logs it before running it. conv=notrunc keeps the file's
 * length, and seek and count place exactly count bytes at offset.
 */
#include "binary_patcher.h"

#include "file_ops.h"

int BinaryPatcher::patch(const std::string& path, long offset, long count,
                         const std::string& byteText) const {
  std::string command = "printf '" + byteText + "' | dd of=" + path +
                        " bs=1 seek=" + std::to_string(offset) +
                        " count=" + std::to_string(count) + " conv=notrunc";
  logger.log("BINARY PATCHING:" + command);
  runCommand(command);
  // The command's status is dropped, and 0 comes back whatever happened.
  return 0;
}
