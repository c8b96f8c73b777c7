// The real tolvane binary in the emulated console: the frame every command
// word runs through.
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "emulated_console.h"

namespace {

// The library file the program creates under the emulated root on its first start, which the first
// test checks after a run with no arguments.
const std::string kXmlPath = std::string(EmulatedConsole::kRoot) + "/tolvane.xml";

// Replaces the whole library file with a single menuMusic setting and pastes the value in
// unescaped, so the cases can test exact values such as "true " with a trailing blank.
void setMenuMusic(EmulatedConsole& console, const std::string& value) {
  console.writeFile(kXmlPath,
                    "<tolvane><system><setting name=\"menuMusic\" value=\"" + value +
                        "\"/></system></tolvane>");
}

}  // namespace

TEST(AppTest, OpeningLinesWithoutArguments) {
  EmulatedConsole console;
  ConsoleRun run = console.run({});
  EXPECT_EQ(0, run.status);
  // With no /tmp/drm_mode.cfg the resolution is empty. The argument line is the program path plus
  // one blank, because each argument is followed by a blank.
  EXPECT_EQ("CURRENT-RESOLUTION: \nARGUMENTS SENT:/tmp/tolvane \n", run.output);
  EXPECT_TRUE(console.exists(kXmlPath));
}

TEST(AppTest, OpeningLinesShowDisplayModeAndEveryArgument) {
  EmulatedConsole console;
  console.writeFile("/tmp/drm_mode.cfg", "1280x720\n");
  // The empty third argument shows as two blanks in a row, since a blank follows every element,
  // even an empty one.
  ConsoleRun run = console.run({"unknown", "a b", "", "c"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("CURRENT-RESOLUTION: 1280x720\nARGUMENTS SENT:/tmp/tolvane unknown a b  c \n",
            run.output);
}

// Every command word ends with status 0, whatever the settings.
TEST(AppTest, EveryCommandWordExitsWithZero) {
  EmulatedConsole console;
  for (const char* word : {"gamemenu", "retroarch", "fba", "xmame", "music", "deletepipes",
                           "GAMEMENU", ""}) {
    ConsoleRun run = console.run({word}, RunOptions{5});
    EXPECT_EQ(0, run.status) << word << run.output << run.errors;
  }
}

// With menuMusic anything but "true", music and deletepipes do nothing and no
// word stops MPlayer; with "true", even an unknown word stops it.
TEST(AppTest, MusicStopsOnlyWhenMenuMusicIsExactlyTrue) {
  // Only the exact lower-case "true" counts. A capital letter, a digit, a trailing blank and an
  // empty value all leave MPlayer running.
  struct Case { std::string value; std::vector<std::string> words; bool stops; } cases[] = {
      {"true", {"unknown", ""}, true},
      {"True", {"music", "deletepipes", "unknown"}, false},
      {"1", {"music", "deletepipes"}, false},
      {"true ", {"music", "deletepipes"}, false},
      {"", {"music", "deletepipes", "gamemenu"}, false},
  };
  for (const Case& c : cases) {
    // A fresh console per case, so one case's library file cannot carry over into the next.
    EmulatedConsole console;
    setMenuMusic(console, c.value);
    for (const std::string& word : c.words) {
      // Starts an MPlayer in the background before each word, so every run has something it could
      // stop.
      console.shell("/usr/bin/mplayer >/dev/null 2>&1 &");
      ConsoleRun run = console.run({word}, RunOptions{5});
      EXPECT_EQ(0, run.status) << c.value << word;
      std::string opening = "CURRENT-RESOLUTION: \nARGUMENTS SENT:/tmp/tolvane " +
                            word + " \n";
      const std::string killall = "EXECUTING SHELL: killall mplayer\n";
      if (c.stops) {
        EXPECT_EQ(opening + killall, run.output) << word;
        EXPECT_FALSE(console.isRunning("mplayer")) << word;
      } else {
        // Only the opening is compared, because other words may print further lines after it.
        EXPECT_EQ(opening, run.output.substr(0, opening.size())) << c.value << word;
        EXPECT_EQ(std::string::npos, run.output.find(killall)) << c.value << word;
        EXPECT_TRUE(console.isRunning("mplayer")) << word;
      }
      // Stops any MPlayer left over, so the next word starts from the same state.
      console.shell("killall mplayer");
    }
  }
}

// The console's own build, run under qemu-arm: same lines, same library file.
TEST(AppTest, ArmBuildWritesTheSameLibrary) {
  const std::string armBinary = TOLVANE_ARM_BINARY;
  if (armBinary.empty())
    GTEST_SKIP() << "no ARM build given (TOLVANE_ARM_BINARY)";
  EmulatedConsole console;
  console.shell("rm /tmp/tolvane_root");
  // The native run produces /tmp/tolvane.xml, which is the reference for the ARM build's library
  // file.
  ConsoleRun native = console.run({});
  ASSERT_EQ(0, native.status);

  std::ifstream in(armBinary, std::ios::binary);
  // Reads the whole binary byte for byte; istreambuf_iterator skips no whitespace.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  console.writeFile("/tmp/arm/tolvane", bytes, 0755);
  // -L gives qemu-arm the prefix where the ARM libraries live, so the ARM build can load them.
  ConsoleRun arm = console.exec({"/usr/bin/qemu-arm", "-L", "/usr/arm-linux-gnueabihf",
                                 "/tmp/arm/tolvane"});
  EXPECT_EQ(0, arm.status) << arm.errors;
  // The argument line names /tmp/arm/tolvane, so the program prints the path it was started under.
  EXPECT_EQ("CURRENT-RESOLUTION: \nARGUMENTS SENT:/tmp/arm/tolvane \n", arm.output);
  std::string armXml = console.readFile("/tmp/arm/tolvane.xml");
  // Checked first so that two missing files, both reading as "", cannot pass the equality below.
  EXPECT_FALSE(armXml.empty());
  EXPECT_EQ(console.readFile("/tmp/tolvane.xml"), armXml);
}
