#ifndef TOLVANE_EXTRA_SETUP_H
#define TOLVANE_EXTRA_SETUP_H

// A first-run step that has nothing to do yet.
class ExtraSetup {
 public:
  // Always 0.
  int run() const { return 0; }
};

#endif
