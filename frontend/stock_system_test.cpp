/*
 * Each case writes a launch record or a status file into an emulated console, makes one
 * StockSystem call through inside, then compares what the call printed or logged and what the file
 * holds afterwards.
 */
#include "stock_system.h"

#include <iostream>

#include <gtest/gtest.h>

#include "emulated_console.h"
#include "sample_console.h"

using sample::launchRecord;

TEST(StockSystemTest, PatchesOneByteInPlace) {
  // Pairs a member-function pointer with the offset and the byte that it must write.
  struct Case {
    void (StockSystem::*operation)() const;
    long offset;
    char value;
    std::string logged;
  } cases[] = {
      {&StockSystem::disableAutomaticCredits, 552, 0,
       "BINARY PATCHING:printf '\\x00' | dd of=/tmp/retro_tmp bs=1 seek=552 count=1 conv=notrunc"},
      {&StockSystem::disableForcedQualityFilter, 768, 0,
       "BINARY PATCHING:printf '\\x00' | dd of=/tmp/retro_tmp bs=1 seek=768 count=1 conv=notrunc"},
      {&StockSystem::disableStockScanlines, 772, 0,
       "BINARY PATCHING:printf '\\x00' | dd of=/tmp/retro_tmp bs=1 seek=772 count=1 conv=notrunc"},
      {&StockSystem::enableStockScanlines, 772, 1,
       "BINARY PATCHING:printf '\\x01' | dd of=/tmp/retro_tmp bs=1 seek=772 count=1 conv=notrunc"},
  };
  EmulatedConsole console;
  for (const Case& c : cases) {
    std::string record = launchRecord("/tmp/0a1b.zip");
    // The scanline byte starts as the opposite of the case's value, so the two scanline cases pass
    // only if the byte actually changes. For offsets 552 and 768 this just gives a known starting
    // byte.
    record[772] = c.value ? 0 : 1;
    console.writeFile("/tmp/retro_tmp", record);
    ConsoleRun run = console.inside([&] { (StockSystem().*c.operation)(); });
    // Only the first line of output is compared, and anything logged after it is ignored.
    EXPECT_EQ(c.logged + "\n", run.output.substr(0, c.logged.size() + 1));
    std::string expected = record;
    expected[c.offset] = c.value;
    // The whole record is compared, so a change to any other byte, or a shorter or longer file,
    // fails the case.
    EXPECT_EQ(expected, console.readFile("/tmp/retro_tmp")) << c.logged;
  }
}

TEST(StockSystemTest, ScanlineFlagFollowsThePatches) {
  EmulatedConsole console;
  console.writeFile("/tmp/retro_tmp", launchRecord("/tmp/0a1b.zip"));
  auto enabled = [&] {
    // The bool is streamed without boolalpha, so it prints as "1" or "0".
    return console.inside([] { std::cout << StockSystem().stockScanlinesEnabled(); }).output;
  };
  console.inside([] { StockSystem().disableStockScanlines(); });
  EXPECT_EQ("0", enabled());
  console.inside([] { StockSystem().enableStockScanlines(); });
  EXPECT_EQ("1", enabled());
  std::string record = launchRecord("/tmp/0a1b.zip");
  record[772] = 2;  // only 1 means on
  console.writeFile("/tmp/retro_tmp", record);
  EXPECT_EQ("0", enabled());
}

TEST(StockSystemTest, MissingOrShortRecordReadsAsFlagsOff) {
  EmulatedConsole console;
  auto read772 = [&] {
    return console.inside([] {
      StockSystem s;
      std::cout << int(s.readRetroTmpByte(772)) << s.stockScanlinesEnabled();
    }).output;
  };
  // With no record at all, fopen fails and both values print as 0.
  EXPECT_EQ("00", read772());
  // 772 bytes cover offsets 0 to 771, so offset 772 lies past the end and reads as 0.
  console.writeFile("/tmp/retro_tmp", std::string(772, '\x01'));
  EXPECT_EQ("00", read772());
  // One more byte reaches offset 772, and its value 1 gives "11".
  console.writeFile("/tmp/retro_tmp", std::string(773, '\x01'));
  EXPECT_EQ("11", read772());
}

TEST(StockSystemTest, LaunchedRomIsTheLastPrintablePath) {
  // The lengths 16 and 17 are given explicitly because the literals hold NULs, where a plain const
  // char* constructor would stop. In the second case a later path follows the record and wins,
  // being the last printable run with a slash.
  struct Case { std::string record, expected; } cases[] = {
      {launchRecord("/tmp/0a1b.zip"), "/tmp/0a1b.zip"},
      {launchRecord("/usr/games/mslug.zip") + std::string("\0\0/tmp/9f3c.zip\0", 16), "/tmp/9f3c.zip"},
      {std::string("\0\0no slash here\0\0", 17), ""},
      {launchRecord("/tmp/Don't Panic.zip"), "/tmp/Don't Panic.zip"},
  };
  EmulatedConsole console;
  for (const Case& c : cases) {
    console.writeFile("/tmp/retro_tmp", c.record);
    EXPECT_EQ(c.expected, console.inside([] { std::cout << StockSystem().launchedRom(); }).output);
    // tail writes a newline after the path, and grep with no match leaves the file empty.
    EXPECT_EQ(c.expected.empty() ? "" : c.expected + "\n", console.readFile("/tmp/tolvane_rom"));
  }
  console.shell("rm /tmp/retro_tmp");
  // With no record, strings fails and the result is empty.
  EXPECT_EQ("", console.inside([] { std::cout << StockSystem().launchedRom(); }).output);
}

TEST(StockSystemTest, DisplayModeAndHdmiStatus) {
  EmulatedConsole console;
  auto resolution = [&] {
    return console.inside([] { std::cout << StockSystem().currentResolution(); }).output;
  };
  EXPECT_EQ("", resolution());
  console.writeFile("/tmp/drm_mode.cfg", "640x480\n");
  EXPECT_EQ("640x480", resolution());
  console.writeFile("/tmp/drm_mode.cfg", "640x480");
  // The last character is dropped even when it is not a newline: "640x480" becomes "640x48".
  EXPECT_EQ("640x48", resolution());

  const std::string status = "/sys/class/drm/card0-HDMI-A-1/status";
  // Only "disconnected\n" reads as disconnected. An empty file, "disconnected" without its
  // newline, and a missing status file (where cat fails but the redirect still creates an empty
  // file) all read as connected.
  struct Case { bool present; std::string content; std::string connected; } cases[] = {
      {true, "disconnected\n", "0"}, {true, "connected\n", "1"},
      {true, "", "1"}, {true, "disconnected", "1"}, {false, "", "1"},
  };
  for (const Case& c : cases) {
    if (c.present)
      console.writeFile(status, c.content);
    else
      console.shell("rm -f " + status);
    ConsoleRun run = console.inside([] { std::cout << StockSystem().isHdmiConnected(); });
    EXPECT_EQ("EXECUTING SHELL: cat /sys/class/drm/card0-HDMI-A-1/status > /tmp/tolvane_display\n" + c.connected,
              run.output) << c.content;
  }
}
