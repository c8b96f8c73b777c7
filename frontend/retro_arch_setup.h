#ifndef TOLVANE_RETRO_ARCH_SETUP_H
#define TOLVANE_RETRO_ARCH_SETUP_H

#include "library.h"
#include "mounter.h"

// Gives RetroArch its working directory /tmp/retroarch and puts the root's
// own logo pictures over the stock ones.
class RetroArchSetup {
 public:
  // Always 0.
  int setup() const;

 private:
  Library library;
  Mounter mounter;
};

#endif
