/*
 * Runs Mounter inside an emulated console. It checks the logged commands, the mount table, and
 * what the target file reads before and after unmounting.
 */
#include "mounter.h"

#include <gtest/gtest.h>

#include "emulated_console.h"

TEST(MounterTest, BindsAndUnmountsPathsWithBlanks) {
  EmulatedConsole console;
  console.writeFile("/media/usb0/roms_tolvane/gba/Space Game.gba", "game bytes");
  console.writeFile("/tmp/0a1b.zip", "stub");
  ConsoleRun bind = console.inside([] {
    Mounter().bindMount("/media/usb0/roms_tolvane/gba/Space Game.gba", "/tmp/0a1b.zip");
  });
  const std::string mount =
      "mount -o bind \"/media/usb0/roms_tolvane/gba/Space Game.gba\" \"/tmp/0a1b.zip\" 2>&1";
  // The log line comes first, then the command as the shell announces it.
  EXPECT_EQ("BIND MOUNTING: " + mount + "\nEXECUTING SHELL: " + mount + "\n", bind.output);
  EXPECT_TRUE(console.isMountPoint("/tmp/0a1b.zip"));
  EXPECT_EQ("game bytes", console.readFile("/tmp/0a1b.zip"));

  ConsoleRun unmount = console.inside([] { Mounter().unmount("/tmp/0a1b.zip"); });
  const std::string umount = "umount \"/tmp/0a1b.zip\" 2>&1";
  EXPECT_EQ("UNMOUNTING: " + umount + "\nEXECUTING SHELL: " + umount + "\n", unmount.output);
  EXPECT_FALSE(console.isMountPoint("/tmp/0a1b.zip"));
  // Unmounting uncovers the target's own content again.
  EXPECT_EQ("stub", console.readFile("/tmp/0a1b.zip"));
}

TEST(MounterTest, ShellCharactersInNamesStayInTheName) {
  EmulatedConsole console;
  const std::string source = "/media/usb0/$(touch /tmp/pwned) \"`id`\" \\.gba";
  console.writeFile(source, "odd name");
  console.writeFile("/tmp/0a1b.zip", "stub");
  ConsoleRun bind = console.inside([&] { Mounter().bindMount(source, "/tmp/0a1b.zip"); });
  // The quoted name must reach mount as one literal path; a successful bind shows the source
  // bytes.
  EXPECT_EQ("odd name", console.readFile("/tmp/0a1b.zip")) << bind.output;
  // The command substitution inside the name must not have run.
  EXPECT_FALSE(console.exists("/tmp/pwned"));
}

TEST(MounterTest, FailuresOnlyShowInTheLog) {
  EmulatedConsole console;
  ConsoleRun run = console.inside([] {
    Mounter m;
    m.bindMount("/media/usb0/missing.gba", "/tmp/missing.zip");
    m.unmount("/tmp/not-mounted");
  });
  // Failed mounts leave the exit status at zero, and their messages reach standard output through
  // 2>&1.
  EXPECT_EQ(0, run.status);
  EXPECT_NE(std::string::npos, run.output.find("mount: ")) << run.output;
  EXPECT_EQ("", run.errors);  // 2>&1 joined the messages to the log
}
