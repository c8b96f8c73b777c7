// The bench itself: what every other test relies on.
#include "emulated_console.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

TEST(EmulatedConsoleTest, ShellIsBusyBoxAsh) {
  EmulatedConsole console;
  // dash would print the four characters \x00 and has no $RANDOM.
  ConsoleRun run = console.shell("printf '\\x00' | od -An -tx1; echo \"[$RANDOM]\"");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(" 00\n", run.output.substr(0, 4));
  EXPECT_NE(std::string::npos, run.output.find("]")) << run.output;
  EXPECT_EQ(std::string::npos, run.output.find("[]")) << run.output;
}

TEST(EmulatedConsoleTest, WritesStayInsideTheConsole) {
  EmulatedConsole console;
  console.writeFile("/usr/retroarch/ver.png", "firmware");
  console.writeFile("/tmp/retro_tmp", "record");
  EXPECT_EQ("firmware", console.readFile("/usr/retroarch/ver.png"));
  EXPECT_EQ("record", console.readFile("/tmp/retro_tmp"));
  struct stat info;
  EXPECT_NE(0, stat("/usr/retroarch/ver.png", &info));
  EXPECT_TRUE(console.exists("/usr/bin/gamemenu"));
  EXPECT_FALSE(console.exists("/usr/bin/fba"));
  console.installFba();
  EXPECT_TRUE(console.exists("/usr/bin/fba"));
  EXPECT_EQ(std::string(EmulatedConsole::kRoot) + "\n",
            console.readFile("/tmp/tolvane_root"));
}

TEST(EmulatedConsoleTest, MountsLastUntilShutdown) {
  EmulatedConsole console;
  console.writeFile("/media/usb0/game.bin", "game");
  console.writeFile("/tmp/stub.zip", "stub");
  ConsoleRun bind = console.shell("mount -o bind /media/usb0/game.bin /tmp/stub.zip");
  ASSERT_EQ(0, bind.status) << bind.output << bind.errors;
  EXPECT_TRUE(console.isMountPoint("/tmp/stub.zip"));
  EXPECT_EQ("game", console.readFile("/tmp/stub.zip"));
  EXPECT_EQ("game", console.shell("cat /tmp/stub.zip").output);
}

TEST(EmulatedConsoleTest, FakeFirmwareKeepsAJournalAndRunsHooks) {
  EmulatedConsole console;
  console.writeFile("/console/hooks/xmame.SDL", "echo \"hooked $#\"\n");
  ConsoleRun run = console.exec({"/usr/bin/xmame.SDL", "a b", "", "c"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("hooked 3\n", run.output);
  EXPECT_EQ("xmame.SDL [a b] [] [c]\n", console.journal());
}

TEST(EmulatedConsoleTest, ProcessesOfOneConsoleAreInvisibleToAnother) {
  EmulatedConsole first, second;
  first.shell("/usr/bin/mplayer -slave >/dev/null 2>&1 &");
  second.shell("killall mplayer");
  EXPECT_TRUE(first.isRunning("mplayer"));
  EXPECT_FALSE(second.isRunning("mplayer"));
}

TEST(EmulatedConsoleTest, HungCommandsAreKilledAtTheTimeout) {
  EmulatedConsole console;
  RunOptions options;
  options.timeoutSeconds = 1;
  EXPECT_EQ(-1, console.exec({"/bin/sh", "-c", "sleep 30"}, options).status);
}

TEST(EmulatedConsoleTest, FindIsGnuFindOrBusyBoxsApplet) {
  EmulatedConsole console;
  EXPECT_NE(std::string::npos, console.shell("find --version").output.find("GNU findutils"));
  console.useBusyBoxFind();
  ConsoleRun run = console.shell("find --help 2>&1");
  EXPECT_NE(std::string::npos, run.output.find("BusyBox v")) << run.output;
  EXPECT_EQ(std::string::npos, run.output.find("GNU")) << run.output;
  EXPECT_EQ("/tmp/tolvane\n", console.shell("find /tmp -maxdepth 1 -type f -name tolvane").output);
}
