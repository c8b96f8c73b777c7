#ifndef TOLVANE_LOGO_OVERRIDE_H
#define TOLVANE_LOGO_OVERRIDE_H

#include "mounter.h"

// Replaces the stock RetroArch logo directory by a copy in /tmp/logo that
// leaves out the stock loading pictures.
class LogoOverride {
 public:
  void apply() const;

 private:
  Mounter mounter;
};

#endif
