/*
 * Prints the stub with tinyxml2's printer straight into the opened file: a declaration, then one
 * empty rom element. The core attribute is coresDir joined to the core name with no separator
 * added, so coresDir must carry its own trailing slash.
 */
#include "rom_stub_writer.h"

#include <cstdio>

#include <tinyxml2.h>

void RomStubWriter::write(const std::string& id, const std::string& coresDir,
                          const Emulator& emulator,
                          const std::string& gamePath) const {
  FILE* file = std::fopen(("/tmp/" + id + ".zip").c_str(), "w");
  if (!file)
    return;
  // Not compact, at depth 0, so the declaration and the element each get their own line.
  tinyxml2::XMLPrinter printer(file, false, 0);
  printer.PushDeclaration(
      "xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"");
  printer.OpenElement("rom", false);
  printer.PushAttribute("core", (coresDir + emulator.core).c_str());
  printer.PushAttribute("path", gamePath.c_str());
  printer.CloseElement(false);
  std::fclose(file);
}
