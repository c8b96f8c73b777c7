#include "mounter.h"

void Mounter::bindMount(const std::string& source,
                        const std::string& target) const {
  std::string command = "mount -o bind " + Shell::quote(source) + " " +
                        Shell::quote(target) + " 2>&1";
  logger.log("BIND MOUNTING: " + command);
  shell.execute(command);
}

void Mounter::unmount(const std::string& path) const {
  std::string command = "umount " + Shell::quote(path) + " 2>&1";
  logger.log("UNMOUNTING: " + command);
  shell.execute(command);
}
