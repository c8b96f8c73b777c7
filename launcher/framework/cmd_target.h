#ifndef FRAMEWORK_CMD_TARGET_H
#define FRAMEWORK_CMD_TARGET_H

#include "object.h"

// Something a command (a menu item's or accelerator's id) can be routed to.
class CCmdTarget : public CObject {
 public:
  // True when this target handled the command.
  virtual bool OnCmdMsg(unsigned id) {
    (void)id;
    return false;
  }
};

#endif
