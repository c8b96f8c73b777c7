/*
 * Checks hashString against fixed values, and the name table against each known file given bare
 * and under two directories, plus names that must stay unknown.
 */
#include "core_names.h"

#include <gtest/gtest.h>

TEST(CoreNamesTest, HashString) {
  // With no bytes the loop never runs, so the starting value comes back.
  EXPECT_EQ(5381u, hashString(""));
  EXPECT_EQ(0x0b874b05u, hashString("abc"));
  // Matches the mGBA case label, so this test and the switch agree on the hash.
  EXPECT_EQ(0xe5a6a638u, hashString("mgba_libretro.so"));
  // Bytes count as unsigned.
  EXPECT_EQ((5381u * 33) ^ 0xffu, hashString("\xff"));
}

TEST(CoreNamesTest, DisplayNamesOfKnownCores) {
  struct Case { const char* file; const char* name; } cases[] = {
      {"cap32_libretro.so", "cap32"},
      {"fbalpha2012_libretro.so", "FB Alpha 2012"},
      {"fbneo_libretro.so", "FinalBurn Neo"},
      {"mednafen_pce_fast_libretro.so", "Beetle PCE Fast"},
      {"pcsx_rearmed_libretro.so", "PCSX-ReARMed"},
      {"mame2003_plus_libretro.so", "MAME 2003-Plus"},
      {"mame2003_libretro.so", "mame2003"},
      {"tgbdual_libretro.so", "TGB Dual"},
      {"gambatte_libretro.so", "Gambatte"},
      {"stella2014_libretro.so", "Stella 2014"},
      {"atari800_libretro.so", "Atari800"},
      {"mgba_libretro.so", "mGBA"},
      {"puae_libretro.so", "PUAE"},
  };
  CoreNames names;
  for (const Case& c : cases) {
    EXPECT_EQ(c.name, names.getCoreName(c.file)) << c.file;
    // The directory prefix must not matter, because only the last component is hashed.
    EXPECT_EQ(c.name, names.getCoreName(std::string("/usr/lib/libretro/") + c.file)) << c.file;
    EXPECT_EQ(c.name, names.getCoreName(std::string("/sdcard/tolvane/cores/") + c.file)) << c.file;
  }
}

TEST(CoreNamesTest, UnknownCoresHaveNoName) {
  CoreNames names;
  // Capital letters, a missing suffix and a trailing slash each change the hashed component, so
  // none of them matches a case label.
  for (const char* path : {"shell", "", "/usr/lib/libretro/", "snes9x_libretro.so",
                           "MGBA_libretro.so", "mgba", "/usr/lib/libretro/mgba_libretro.so/"})
    EXPECT_EQ("", names.getCoreName(path)) << path;
}
