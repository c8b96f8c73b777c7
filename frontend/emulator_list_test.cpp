/*
 * Builds EmulatorList inside the emulated console with the root as working directory, and prints
 * its folders and lookups so that one string comparison covers both.
 */
#include "emulator_list.h"

#include <iostream>

#include <gtest/gtest.h>

#include "emulated_console.h"

namespace {

// Folders, then the lookups, as "folder|core|suffix" lines.
std::string listEmulators(EmulatedConsole& console, const std::vector<std::string>& lookups) {
  RunOptions options;
  options.workingDirectory = EmulatedConsole::kRoot;
  // Output printed inside the run comes back as the run's output, which the tests compare.
  return console.inside([&] {
    EmulatorList list;
    for (const std::string& folder : list.folders())
      std::cout << folder << ",";
    std::cout << "\n";
    for (const std::string& folder : lookups) {
      Emulator e = list.find(folder);
      std::cout << e.folder << "|" << e.core << "|" << e.suffix << "\n";
    }
  }, options).output;
}

}  // namespace

TEST(EmulatorListTest, CompleteElementsByFolderTheLastOneWins) {
  EmulatedConsole console;
  console.writeFile(std::string(EmulatedConsole::kRoot) + "/tolvane.xml", R"(<tolvane><emulators>
      <emulator suffix="SNES" folder="snes" core="snes9x"/>
      <emulator suffix="NES" folder="nes"/>
      <emulator suffix="MD" core="genesis_plus_gx"/>
      <emulator folder="md" core="genesis_plus_gx"/>
      <emulator suffix="" folder="msdos" core=""/>
      <emulator suffix="SFC" folder="snes" core="snes9x2010"/>
      <emulator suffix="Arcade" folder="Arcade" core="fbneo" vsync="true"/>
      <other suffix="X" folder="other" core="x"/>
    </emulators></tolvane>)");
  // "Arcade" sorts first because capital letters come before lower-case ones in byte order. msdos
  // counts despite its empty core and suffix, nes and md each lack an attribute, "arcade" misses
  // by case, and the other element is ignored.
  EXPECT_EQ("Arcade,msdos,snes,\n"
            "snes|snes9x2010|SFC\n"
            "msdos||\n"
            "||\n"
            "||\n"
            "||\n",
            listEmulators(console, {"snes", "msdos", "nes", "arcade", ""}));
}

TEST(EmulatorListTest, EmptyWithoutEmulators) {
  // A file without an emulators element, an empty file and unclosed XML are each expected to give
  // no folders and an empty lookup.
  for (const std::string content : {"<tolvane/>", "", "<tolvane><emulators>"}) {
    EmulatedConsole console;
    console.writeFile(std::string(EmulatedConsole::kRoot) + "/tolvane.xml", content);
    EXPECT_EQ("\n||\n", listEmulators(console, {"gba"})) << content;
  }
}
