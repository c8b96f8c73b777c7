/*
 * Checks the quoting in two ways: by comparing with escaped literals, and by a real round trip in
 * which the console's shell prints each quoted value between brackets, so any splitting, expansion
 * or change of a value shows in the output.
 */
#include "shell.h"

#include <gtest/gtest.h>

#include "emulated_console.h"

TEST(ShellTest, QuoteLeavesOrdinaryPathsAsTheyAre) {
  EXPECT_EQ("\"/tmp/0a1b.zip\"", Shell::quote("/tmp/0a1b.zip"));
  EXPECT_EQ("\"/sdcard/roms_tolvane/gba/Don't Panic & Co (v1).gba\"",
            Shell::quote("/sdcard/roms_tolvane/gba/Don't Panic & Co (v1).gba"));
  EXPECT_EQ("\"\"", Shell::quote(""));
  EXPECT_EQ("\"a\\\"b\\$c\\`d\\\\e\"", Shell::quote("a\"b$c`d\\e"));
}

TEST(ShellTest, QuoteIfNeededQuotesOnlyWhatTheShellWouldChange) {
  // Each value uses only letters, digits and characters from the plain set, so none of them gains
  // quotes.
  for (const char* plain : {"100", "/usr/lib/libretro/mgba_libretro.so", "-1", "a=b,c:d@e%f+g"})
    EXPECT_EQ(plain, Shell::quoteIfNeeded(plain));
  EXPECT_EQ("\"\"", Shell::quoteIfNeeded(""));
  EXPECT_EQ("\"/media/my games/cores/x_libretro.so\"",
            Shell::quoteIfNeeded("/media/my games/cores/x_libretro.so"));
  EXPECT_EQ("\"a;b\"", Shell::quoteIfNeeded("a;b"));
  // Neither "*" nor "~" is in the plain set; quoted, the shell cannot expand them into file names
  // or a home directory.
  EXPECT_EQ("\"*\"", Shell::quoteIfNeeded("*"));
  EXPECT_EQ("\"~\"", Shell::quoteIfNeeded("~"));
}

// Whatever the value, the shell gets it back as one argument, unchanged, and
// nothing in it runs.
TEST(ShellTest, QuotedValuesReachTheShellAsOneArgument) {
  const std::string values[] = {
      "plain", "with blank", "it's", "say \"hi\"", "$(touch /tmp/pwned)",
      "`touch /tmp/pwned`", "${HOME}", "back\\slash", "trailing\\",
      "semi;colon && | > <", "*.zip", "tab\there", "new\nline", "!bang",
  };
  EmulatedConsole console;
  for (const std::string& value : values) {
    ConsoleRun run = console.inside([&] {
      // printf applies '[%s]' again to every extra argument, so a value split into two words would
      // print as two bracketed parts, for example "[with][blank]".
      Shell().execute("printf '[%s]' " + Shell::quote(value));
    });
    // The log line comes first because the logger writes into the same captured output as the
    // command.
    std::string logged = "EXECUTING SHELL: printf '[%s]' " + Shell::quote(value) + "\n";
    EXPECT_EQ(logged + "[" + value + "]", run.output) << value;
  }
  // Several values would create this file if the shell ran their command substitutions; it must
  // still be missing.
  EXPECT_FALSE(console.exists("/tmp/pwned"));
}
