#ifndef TOLVANE_LIBRARY_H
#define TOLVANE_LIBRARY_H

#include <string>

#include <tinyxml2.h>

// Read-only view of tolvane.xml in the working directory: system settings,
// emulators with their per-core settings, and per-game entries. A missing
// file is first created with the defaults. Every getter gives "" when the
// document did not load or holds no answer.
class Library {
 public:
  Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  std::string getSetting(const std::string& key) const;
  std::string getRomAttribute(const std::string& gameName,
                              const std::string& key) const;
  // Matches the emulator whose core is the core path's last component less
  // its last 12 characters (the length of "_libretro.so").
  std::string getEmulatorAttribute(const std::string& corePath,
                                   const std::string& key) const;
  const tinyxml2::XMLElement* emulatorsElement() const;

 private:
  void writeDefaultFile() const;
  void writeDefaultSetting(tinyxml2::XMLPrinter& printer, const char* name,
                           const char* value) const;
  void writeDefaultEmulator(tinyxml2::XMLPrinter& printer, const char* suffix,
                            const char* folder, const char* core) const;

  std::string filePath;
  tinyxml2::XMLDocument document;
  const tinyxml2::XMLElement* cachedSystem = nullptr;
  const tinyxml2::XMLElement* cachedRoms = nullptr;
  const tinyxml2::XMLElement* cachedEmulators = nullptr;
};

#endif
