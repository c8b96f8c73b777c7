#ifndef TOLVANE_RETRO_ARCH_OPTIONS_H
#define TOLVANE_RETRO_ARCH_OPTIONS_H

#include <string>

#include "retro_arch_config_abstract.h"

// The libretro cores' options, /tmp/tolvane-options.cfg, which the main
// configuration names in core_options_path. The puae model and stereo
// separation keys are written only when a launch sets them.
class RetroArchOptions : public RetroArchConfigAbstract {
 public:
  RetroArchOptions();
  std::string getFilePath() const override;
};

#endif
