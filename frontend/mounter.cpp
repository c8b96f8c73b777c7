/*
 * Runs bind mounts and unmounts as shell commands with quoted paths, logging each command before
 * it runs. It decides whether a path is a mount point by scanning /proc/self/mountinfo.
 */
#include "mounter.h"

#include <sstream>

#include "file_ops.h"

namespace {

// The mount table writes blanks, tabs, line feeds and backslashes as \ooo.
std::string decodeMountPoint(const std::string& field) {
  std::string text;
  for (size_t i = 0; i < field.size(); ++i) {
    // An escape takes exactly three octal digits, so \040 becomes a blank; a backslash with fewer
    // than three characters after it is kept as is.
    if (field[i] == '\\' && i + 3 < field.size()) {
      text += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      text += field[i];
    }
  }
  return text;
}

}  // namespace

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

bool Mounter::isMountPoint(const std::string& path) const {
  std::istringstream table(readFile("/proc/self/mountinfo"));
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    // The fifth field of each mountinfo line is the mount point.
    fields >> id >> parent >> device >> root >> point;
    if (decodeMountPoint(point) == path)
      return true;
  }
  return false;
}
