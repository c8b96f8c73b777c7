#ifndef TOLVANE_STOCK_SYSTEM_H
#define TOLVANE_STOCK_SYSTEM_H

#include <string>

#include "binary_patcher.h"
#include "shell.h"

// Offsets of the flag bytes in the stock menu's launch record /tmp/retro_tmp.
const long RETRO_TMP_AUTOMATIC_CREDITS_OFFSET = 552;
const long RETRO_TMP_QUALITY_FILTER_OFFSET = 768;
const long RETRO_TMP_SCANLINES_OFFSET = 772;

// What the stock firmware tells through files: the launch record, the display
// mode and the HDMI connector. Every call reads its file anew.
class StockSystem {
 public:
  // The last printable run of the launch record that holds a "/".
  std::string launchedRom() const;
  std::string currentResolution() const;
  // False only when the connector's status reads "disconnected".
  bool isHdmiConnected() const;

  void disableAutomaticCredits() const;
  void disableForcedQualityFilter() const;
  void disableStockScanlines() const;
  void enableStockScanlines() const;

  // One byte of the launch record; 0 (every flag off) when the record is
  // missing or too short.
  unsigned char readRetroTmpByte(long offset) const;
  bool stockScanlinesEnabled() const;

 private:
  BinaryPatcher patcher;
  Shell shell;
};

#endif
