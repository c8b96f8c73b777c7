/*
 * Loads tolvane.xml from the working directory once, first writing the default file when none
 * exists, and keeps pointers to the first system, roms and emulators elements of the tolvane root.
 * Each getter searches one of those elements with findAttribute. It gives "" when the document
 * failed to load, the section is missing or no element matches.
 */
#include "library.h"

#include <cstdio>

#include "file_ops.h"
#include "last_path_component.h"

using tinyxml2::XMLElement;

namespace {

// The first child element named `childName` whose `matchAttribute` equals
// `match` and which carries `key`; elements lacking either are passed over.
std::string findAttribute(const XMLElement* parent, const char* childName,
                          const char* matchAttribute, const std::string& match,
                          const std::string& key) {
  // A missing section leaves its cached pointer null, which lands here and gives "".
  if (!parent)
    return "";
  for (const XMLElement* e = parent->FirstChildElement(childName); e;
       e = e->NextSiblingElement(childName)) {
    const char* matchValue = e->Attribute(matchAttribute);
    const char* value = e->Attribute(key.c_str());
    // Both attributes must be present and the match is exact and case-sensitive. For rom name
    // "Pac.gba" with entries core="mgba" and core="second" smoothPixels="true", the key
    // smoothPixels passes over the first and gives "true".
    if (matchValue && value && match == matchValue)
      return value;
  }
  return "";
}

}  // namespace

Library::Library()
    : filePath("tolvane.xml"),
      document(true, tinyxml2::PRESERVE_WHITESPACE) {
  // Only a missing file is replaced; an existing file that fails to parse is left as it is, and
  // every getter then gives "".
  if (!fileExists(filePath))
    writeDefaultFile();
  // If the default file could not be written, loading fails and the error check makes every getter
  // give "".
  document.LoadFile(filePath.c_str());
  if (document.Error())
    return;
  // Only the first tolvane element is read; the cached pointers stay null when it is missing.
  const XMLElement* root = document.FirstChildElement("tolvane");
  if (!root)
    return;
  cachedRoms = root->FirstChildElement("roms");
  cachedSystem = root->FirstChildElement("system");
  cachedEmulators = root->FirstChildElement("emulators");
}

void Library::writeDefaultFile() const {
  FILE* file = std::fopen(filePath.c_str(), "w");
  if (!file)
    return;
  // Non-compact printing puts each element on its own line, indented by nesting depth, which is
  // the layout the default file has.
  tinyxml2::XMLPrinter printer(file, false, 0);
  printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
  printer.OpenElement("tolvane", false);
  printer.OpenElement("system", false);
  writeDefaultSetting(printer, "scanlineOpacity", "0.3");
  writeDefaultSetting(printer, "useBetterScanlines", "true");
  writeDefaultSetting(printer, "disableAutomaticCredits", "true");
  writeDefaultSetting(printer, "disableForcedQualityFilter", "true");
  printer.CloseElement(false);
  printer.OpenElement("emulators", false);
  writeDefaultEmulator(printer, "A800", "atari800", "atari800");
  writeDefaultEmulator(printer, "A2600", "atari2600", "stella2014");
  writeDefaultEmulator(printer, "GBA", "gba", "mgba");
  writeDefaultEmulator(printer, "GBC", "gbc", "gambatte");
  writeDefaultEmulator(printer, "GB", "gb", "gambatte");
  writeDefaultEmulator(printer, "PCE", "pce", "mednafen_pce_fast");
  writeDefaultEmulator(printer, "DOS", "msdos", "dosbox_svn");
  writeDefaultEmulator(printer, "Script", "scripts", "shell");
  printer.CloseElement(false);
  printer.CloseElement(false);
  std::fclose(file);
}

void Library::writeDefaultSetting(tinyxml2::XMLPrinter& printer,
                                  const char* name, const char* value) const {
  printer.OpenElement("setting", false);
  printer.PushAttribute("name", name);
  printer.PushAttribute("value", value);
  printer.CloseElement(false);
}

void Library::writeDefaultEmulator(tinyxml2::XMLPrinter& printer,
                                   const char* suffix, const char* folder,
                                   const char* core) const {
  printer.OpenElement("emulator", false);
  printer.PushAttribute("suffix", suffix);
  printer.PushAttribute("folder", folder);
  printer.PushAttribute("core", core);
  printer.CloseElement(false);
}

std::string Library::getSetting(const std::string& key) const {
  if (document.Error())
    return "";
  return findAttribute(cachedSystem, "setting", "name", key, "value");
}

std::string Library::getRomAttribute(const std::string& gameName,
                                     const std::string& key) const {
  if (document.Error())
    return "";
  return findAttribute(cachedRoms, "rom", "name", gameName, key);
}

std::string Library::getEmulatorAttribute(const std::string& corePath,
                                          const std::string& key) const {
  std::string coreName = lastPathComponent(corePath);
  const size_t suffixLength = 12;  // "_libretro.so"
  // Names shorter than 12 characters are kept whole: "mgba_libretro.so" (16) becomes "mgba" and
  // "mgba" stays "mgba". "_libretro.so" becomes "", which matches only an emulator with an empty
  // core.
  if (coreName.size() >= suffixLength)
    coreName.resize(coreName.size() - suffixLength);
  if (document.Error())
    return "";
  return findAttribute(cachedEmulators, "emulator", "core", coreName, key);
}

const XMLElement* Library::emulatorsElement() const {
  // Null when the file failed to load or has no emulators element in its tolvane root.
  return cachedEmulators;
}
