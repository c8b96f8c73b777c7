/*
 * Creates /tmp/retroarch and bind-mounts the root's retroarch folder onto it, then mounts each of
 * seven logo pictures, named by a relative path, over the stock file of the same name under
 * /usr/retroarch/logo.
 */
#include "retro_arch_setup.h"

#include <string>

#include "file_ops.h"

int RetroArchSetup::setup() const {
  runCommand("mkdir /tmp/retroarch");
  mounter.bindMount("../tolvane/retroarch", "/tmp/retroarch");
  for (const char* picture :
       {"main_logo_384x224.png", "main_logo_640x480.png",
        "main_logo_640x480v.png", "main_logo_1024x600.png",
        "main_logo_1024x600v.png", "main_logo_1280x720.png",
        "main_logo_1280x720v.png"})
    mounter.bindMount(picture, std::string("/usr/retroarch/logo/") + picture);
  return 0;
}
