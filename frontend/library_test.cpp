/*
 * Checks Library against files written into an emulated console. The cases are the default file
 * created when none exists, broken files left untouched, a read-only root that gives an empty
 * library, the lookup rules for the three kinds of attribute, and files lacking whole sections.
 */
#include "library.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <iostream>

#include <gtest/gtest.h>

#include "emulated_console.h"

namespace {

// Exactly the bytes writeDefaultFile produces, compared whole, so any change to the defaults or
// their layout must be mirrored here.
const char kDefaultLibrary[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<tolvane>\n"
    "    <system>\n"
    "        <setting name=\"scanlineOpacity\" value=\"0.3\"/>\n"
    "        <setting name=\"useBetterScanlines\" value=\"true\"/>\n"
    "        <setting name=\"disableAutomaticCredits\" value=\"true\"/>\n"
    "        <setting name=\"disableForcedQualityFilter\" value=\"true\"/>\n"
    "    </system>\n"
    "    <emulators>\n"
    "        <emulator suffix=\"A800\" folder=\"atari800\" core=\"atari800\"/>\n"
    "        <emulator suffix=\"A2600\" folder=\"atari2600\" core=\"stella2014\"/>\n"
    "        <emulator suffix=\"GBA\" folder=\"gba\" core=\"mgba\"/>\n"
    "        <emulator suffix=\"GBC\" folder=\"gbc\" core=\"gambatte\"/>\n"
    "        <emulator suffix=\"GB\" folder=\"gb\" core=\"gambatte\"/>\n"
    "        <emulator suffix=\"PCE\" folder=\"pce\" core=\"mednafen_pce_fast\"/>\n"
    "        <emulator suffix=\"DOS\" folder=\"msdos\" core=\"dosbox_svn\"/>\n"
    "        <emulator suffix=\"Script\" folder=\"scripts\" core=\"shell\"/>\n"
    "    </emulators>\n"
    "</tolvane>\n";

const char kRoot[] = "/sdcard/tolvane";

// Lookups made inside the console, in the root directory, one per line.
struct Lookup {
  enum Kind { Setting, Rom, Emulator } kind;
  std::string first, second;
};

// All lookups share one Library built inside the console with the root as working directory, so
// the file is read once. Each answer is printed on its own line, so an empty answer shows as an
// empty line.
std::string lookUp(EmulatedConsole& console, const std::vector<Lookup>& lookups) {
  RunOptions options;
  options.workingDirectory = kRoot;
  return console.inside([&] {
    Library library;
    for (const Lookup& l : lookups) {
      if (l.kind == Lookup::Setting)
        std::cout << library.getSetting(l.first) << "\n";
      else if (l.kind == Lookup::Rom)
        std::cout << library.getRomAttribute(l.first, l.second) << "\n";
      else
        std::cout << library.getEmulatorAttribute(l.first, l.second) << "\n";
    }
  }, options).output;
}

}  // namespace

TEST(LibraryTest, MissingFileIsCreatedWithTheDefaults) {
  EmulatedConsole console;
  std::string answers = lookUp(console, {{Lookup::Setting, "useBetterScanlines", ""},
                                         {Lookup::Setting, "menuMusic", ""},
                                         {Lookup::Rom, "game.gba", "core"},
                                         {Lookup::Emulator, "shell", "suffix"}});
  // Only the defaults exist: menuMusic and game.gba give empty lines, and "shell" (under 12
  // characters, so kept whole) finds the Script emulator.
  EXPECT_EQ("true\n\n\nScript\n", answers);
  EXPECT_EQ(kDefaultLibrary, console.readFile(std::string(kRoot) + "/tolvane.xml"));
}

TEST(LibraryTest, BrokenFilesAreNeverReplaced) {
  const std::string path = std::string(kRoot) + "/tolvane.xml";
  // An empty file, an unclosed element and a document with another root all leave every getter
  // empty, and the file keeps its content because it exists.
  for (const std::string content : {"", "<tolvane><system>", "<other/>"}) {
    EmulatedConsole console;
    console.writeFile(path, content);
    EXPECT_EQ("\n\n\n", lookUp(console, {{Lookup::Setting, "useBetterScanlines", ""},
                                         {Lookup::Rom, "a", "name"},
                                         {Lookup::Emulator, "mgba_libretro.so", "suffix"}}));
    EXPECT_EQ(content, console.readFile(path));
  }
}

TEST(LibraryTest, UnwritableRootLeavesAnEmptyLibrary) {
  EmulatedConsole console;
  console.makeDirectory("/readonly");
  RunOptions options;
  options.workingDirectory = "/";
  ConsoleRun run = console.inside([] {
    // The body runs in its own mount namespace with a read-only tmpfs as working directory, so
    // writing the default file fails. _exit(9) makes a failed setup show in the status instead of
    // passing.
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/readonly", "tmpfs", MS_RDONLY, nullptr) != 0 ||
        chdir("/readonly") != 0)
      _exit(9);
    Library library;
    std::cout << "[" << library.getSetting("useBetterScanlines") << "]"
              << (library.emulatorsElement() == nullptr);
  }, options);
  EXPECT_EQ(0, run.status);
  // The setting comes back empty and emulatorsElement is null, printed as 1.
  EXPECT_EQ("[]1", run.output);
}

TEST(LibraryTest, LookupRules) {
  EmulatedConsole console;
  console.writeFile(std::string(kRoot) + "/tolvane.xml", R"(<?xml version="1.0"?>
<other><system><setting name="menuMusic" value="wrong root"/></system></other>
<tolvane>
  <system>
    <setting name="menuMusic"/>
    <setting name="menuMusic" value="true"/>
    <setting name="menuMusic" value="false"/>
    <setting value="nameless"/>
    <setting name="musicVolume" value="a &amp; b"/>
  </system>
  <system><setting name="debug" value="second system is ignored"/></system>
  <emulators>
    <emulator suffix="GBA" folder="gba"/>
    <emulator suffix="GBA" folder="gba" core="mgba" vsync="true"/>
    <emulator suffix="GBA2" folder="gba2" core="mgba" vsync="false" speed="2"/>
    <emulator suffix="LONG" folder="long" core="snes9x2010_pro"/>
  </emulators>
  <roms>
    <rom name="Pac.gba" core="mgba"/>
    <rom name="Pac.gba" core="second" smoothPixels="true"/>
    <rom core="nameless"/>
  </roms>
</tolvane>
)");
  // The setting under the first root, <other>, is never read. The first menuMusic lacks a value
  // and is passed over, giving "true", and &amp; reads back as "&". debug sits in a second system
  // element, which is never read. Names compare exactly, case and trailing spaces included, and
  // asking for "name" returns the name itself. The first GBA emulator has no core and is skipped,
  // so vsync gives "true". "mgbaXXXXXXXXXXXX" loses its 12 X's to become "mgba", and
  // "snes9x2010_pro" has 14 characters and is cut to "sn".
  struct Case { Lookup lookup; std::string expected; } cases[] = {
      {{Lookup::Setting, "menuMusic", ""}, "true"},
      {{Lookup::Setting, "musicVolume", ""}, "a & b"},
      {{Lookup::Setting, "debug", ""}, ""},
      {{Lookup::Setting, "MenuMusic", ""}, ""},
      {{Lookup::Rom, "Pac.gba", "core"}, "mgba"},
      {{Lookup::Rom, "Pac.gba", "smoothPixels"}, "true"},
      {{Lookup::Rom, "pac.gba", "core"}, ""},
      {{Lookup::Rom, "Pac.gba ", "core"}, ""},
      {{Lookup::Rom, "Pac.gba", "name"}, "Pac.gba"},
      {{Lookup::Emulator, "/usr/lib/libretro/mgba_libretro.so", "vsync"}, "true"},
      {{Lookup::Emulator, "/sdcard/tolvane/cores/mgba_libretro.so", "speed"}, "2"},
      // The last 12 characters are cut whatever they are.
      {{Lookup::Emulator, "mgbaXXXXXXXXXXXX", "suffix"}, "GBA"},
      {{Lookup::Emulator, "mgba", "suffix"}, "GBA"},
      {{Lookup::Emulator, "/x/mgba", "suffix"}, "GBA"},
      {{Lookup::Emulator, "_libretro.so", "suffix"}, ""},
      {{Lookup::Emulator, "snes9x2010_pro", "suffix"}, ""},
      {{Lookup::Emulator, "snes9x2010_pro_libretro.so", "suffix"}, "LONG"},
      {{Lookup::Emulator, "mgba_libretro.so", "missingKey"}, ""},
  };
  std::vector<Lookup> lookups;
  std::string expected;
  for (const Case& c : cases) {
    lookups.push_back(c.lookup);
    expected += c.expected + "\n";
  }
  EXPECT_EQ(expected, lookUp(console, lookups));
}

TEST(LibraryTest, PartsOfTheDocumentMayBeMissing) {
  EmulatedConsole console;
  console.writeFile(std::string(kRoot) + "/tolvane.xml",
                    "<tolvane><roms><rom name=\"a\" core=\"b\"/></roms></tolvane>");
  // Only roms exists, so the missing system and emulators sections give empty answers.
  EXPECT_EQ("\nb\n\n", lookUp(console, {{Lookup::Setting, "debug", ""},
                                        {Lookup::Rom, "a", "core"},
                                        {Lookup::Emulator, "shell", "core"}}));
}
