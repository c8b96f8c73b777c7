/*
 * Reads the caller's argument vector in place: get maps any index outside it to "", getPath turns
 * a trailing colon into ":/", and join puts a blank after each element.
 */
#include "arguments.h"

int Arguments::count() const {
  return argc;
}

std::string Arguments::get(int index) const {
  if (index < 0 || index >= argc)
    return "";
  return argv[index];
}

std::string Arguments::getPath(int index) const {
  std::string path = get(index);
  if (!path.empty() && path.back() == ':')
    path += '/';
  return path;
}

std::string Arguments::join() const {
  std::string joined;
  for (int i = 0; i < argc; ++i)
    joined += get(i) + " ";
  return joined;
}
