#ifndef TOLVANE_RETRO_ARCH_INI_H
#define TOLVANE_RETRO_ARCH_INI_H

#include <string>

#include "retro_arch_config_abstract.h"

// The main RetroArch configuration, /tmp/retroarch.cfg: the whole
// configuration RetroArch starts with, 1105 keys, not a patch over another
// file.
class RetroArchIni : public RetroArchConfigAbstract {
 public:
  RetroArchIni();
  std::string getFilePath() const override;
};

#endif
