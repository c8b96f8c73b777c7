/*
 * Reads the library's emulators element once, at construction, into a map keyed by folder; find
 * and folders consult only that map.
 */
#include "emulator_list.h"

using tinyxml2::XMLElement;

EmulatorList::EmulatorList() {
  const XMLElement* emulators = library.emulatorsElement();
  if (!emulators)
    return;
  for (const XMLElement* e = emulators->FirstChildElement("emulator"); e;
       e = e->NextSiblingElement("emulator")) {
    const char* core = e->Attribute("core");
    const char* folder = e->Attribute("folder");
    const char* suffix = e->Attribute("suffix");
    // Attributes that are present but empty still count, and the assignment replaces any earlier
    // entry with the same folder.
    if (core && folder && suffix)
      byFolder[folder] = Emulator{folder, core, suffix};
  }
}

Emulator EmulatorList::find(const std::string& folder) const {
  auto entry = byFolder.find(folder);
  // A miss returns a default-built Emulator, so every field is empty.
  return entry == byFolder.end() ? Emulator() : entry->second;
}

std::vector<std::string> EmulatorList::folders() const {
  std::vector<std::string> names;
  for (const auto& entry : byFolder)
    names.push_back(entry.first);
  return names;
}
