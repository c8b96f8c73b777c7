/*
 * Reads what the stock firmware leaves in files and patches single flag bytes of the launch record
 * /tmp/retro_tmp. The launched path and the HDMI status first go through a shell command that
 * writes a file under /tmp, which readStateFile then reads back. Each patch goes through
 * BinaryPatcher, while readRetroTmpByte reads its byte with stdio.
 */
#include "stock_system.h"

#include <cstdio>

#include "file_ops.h"

namespace {
const char kRetroTmp[] = "/tmp/retro_tmp";
}

std::string StockSystem::launchedRom() const {
  // strings keeps the printable runs, grep keeps those that hold a "/" and tail keeps the last.
  // When nothing matches, the state file is left empty and the result is "".
  runCommand("strings '/tmp/retro_tmp' | grep / | tail -1 > /tmp/tolvane_rom");
  return readStateFile("/tmp/tolvane_rom");
}

std::string StockSystem::currentResolution() const {
  return readStateFile("/tmp/drm_mode.cfg");
}

bool StockSystem::isHdmiConnected() const {
  shell.execute(
      "cat /sys/class/drm/card0-HDMI-A-1/status > /tmp/tolvane_display");
  // The tests show that readStateFile drops the last character: "disconnected\n" compares equal,
  // but "disconnected" with no newline reads as "disconnecte" and counts as connected, as does a
  // missing or empty status file.
  return readStateFile("/tmp/tolvane_display") != "disconnected";
}

void StockSystem::disableAutomaticCredits() const {
  // Writes one byte, given as a printf escape, at the offset and leaves the rest of the record as
  // it was.
  patcher.patch(kRetroTmp, RETRO_TMP_AUTOMATIC_CREDITS_OFFSET, 1, "\\x00");
}

void StockSystem::disableForcedQualityFilter() const {
  patcher.patch(kRetroTmp, RETRO_TMP_QUALITY_FILTER_OFFSET, 1, "\\x00");
}

void StockSystem::disableStockScanlines() const {
  patcher.patch(kRetroTmp, RETRO_TMP_SCANLINES_OFFSET, 1, "\\x00");
}

void StockSystem::enableStockScanlines() const {
  patcher.patch(kRetroTmp, RETRO_TMP_SCANLINES_OFFSET, 1, "\\x01");
}

unsigned char StockSystem::readRetroTmpByte(long offset) const {
  // Starts at 0, so each failure below returns 0.
  unsigned char byte = 0;
  FILE* file = std::fopen(kRetroTmp, "rb");
  if (!file)
    return byte;
  // Seeking past the end of a regular file succeeds, but the read that follows does not: a record
  // of 772 bytes reads as 0 at offset 772.
  if (std::fseek(file, offset, SEEK_SET) != 0 ||
      std::fread(&byte, 1, 1, file) != 1)
    byte = 0;
  std::fclose(file);
  return byte;
}

bool StockSystem::stockScanlinesEnabled() const {
  // Only exactly 1 counts as on; a byte of 2 reads as off.
  return readRetroTmpByte(RETRO_TMP_SCANLINES_OFFSET) == 1;
}
