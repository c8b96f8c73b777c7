/*
 * Bind-mounts a /tmp copy of the stock logos over the originals, with every file whose name starts
 * with "load" deleted from the copy.
 */
#include "logo_override.h"

#include "file_ops.h"

void LogoOverride::apply() const {
  runCommand(
      "mkdir /tmp/logo && busybox cp -f /usr/retroarch/logo/* /tmp/logo/ && "
      "rm -rf /tmp/logo/load*");
  mounter.bindMount("/tmp/logo/", "/usr/retroarch/logo/");
}
