/*
 * Prefers the root's cores directory entry coreName_libretro.so when it exists. Otherwise it
 * returns a /usr/lib/libretro/ path without checking it, adding the suffix only when the name
 * lacks it.
 */
#include "core_path_resolver.h"

#include "file_ops.h"

std::string CorePathResolver::getCorePath(const std::string& coreName) const {
  std::string candidate = paths.coresDir() + coreName + "_libretro.so";
  if (fileExists(candidate))
    return candidate;
  std::string fallback = "/usr/lib/libretro/" + coreName;
  if (fallback.find("_libretro.so") == std::string::npos)
    fallback += "_libretro.so";
  return fallback;
}
