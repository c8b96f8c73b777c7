/*
 * Writes the defaults, merged with the overrides of one launch, as one quoted line per default key
 * to the path a derived class gives.
 */
#include "retro_arch_config_abstract.h"

#include <fstream>

std::string RetroArchConfigAbstract::getFilePath() const {
  // An empty path makes save's stream fail to open, so a base object writes nothing.
  return "";
}

void RetroArchConfigAbstract::save() const {
  std::ofstream file(getFilePath(), std::ios::out | std::ios::trunc | std::ios::binary);
  for (const auto& [key, defaultValue] : defaults) {
    auto override = overrides.find(key);
    const std::string& value = override == overrides.end() ? defaultValue : override->second;
    if (value == OMIT_VALUE)
      continue;
    file << key + " = \"" + value + "\"\n";
  }
}

void RetroArchConfigAbstract::set(const std::string& key, const std::string& value) {
  overrides[key] = value;
}
