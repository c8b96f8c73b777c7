#include "firmware.h"

#include <iostream>

#include <gtest/gtest.h>

#include "emulated_console.h"

// The known stock files are not at hand, so these cases hold files that are
// present but not the known ones; their digests come from md5sum.
TEST(FirmwareTest, UnknownOrMissingFilesAreNotRecognised) {
  struct Case {
    const char* verPng;     // nullptr: no such file
    const char* timestamp;  // nullptr: no such file
    std::string answers;    // hasKnownVerPng, hasKnownTimestamp, timestampDigest
  } cases[] = {
      {nullptr, nullptr, "00[]"},
      {"", "", "00[d41d8cd98f00b204e9800998ecf8427e]"},
      {"\x89PNG\r\n\x1a\n", "Mon Jan  1 00:00:00 UTC 2018\n",
       "00[cb19ba3cf5b3206420b0b0606473c8d8]"},
  };
  for (const Case& c : cases) {
    EmulatedConsole console;
    if (c.verPng)
      console.writeFile("/usr/retroarch/ver.png", c.verPng);
    if (c.timestamp)
      console.writeFile("/timestamp", c.timestamp);
    ConsoleRun run = console.inside([] {
      Firmware firmware;
      std::cout << firmware.hasKnownVerPng() << firmware.hasKnownTimestamp() << "["
                << firmware.timestampDigest() << "]";
    });
    EXPECT_EQ(c.answers, run.output) << (c.timestamp ? c.timestamp : "no /timestamp");
  }
}
