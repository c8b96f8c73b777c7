// The first-run steps of the menu start, each run in the emulated console
// from the root directory, as the menu start runs them.
#include <gtest/gtest.h>

#include "emulated_console.h"
#include "extra_setup.h"
#include "logo_override.h"
#include "retro_arch_setup.h"
#include "save_migrator.h"

namespace {

// A std::string, so expressions such as kRoot + "/savedata/a.srm" can join it to literals.
const std::string kRoot = EmulatedConsole::kRoot;

// Each step runs from the root directory, because the steps use relative paths such as savedata/
// and ../roms/.
RunOptions inRoot() {
  RunOptions options;
  options.workingDirectory = kRoot;
  return options;
}

}  // namespace

TEST(FirstRunStepsTest, LogoOverrideCopiesAllButTheLoadingPictures) {
  EmulatedConsole console;
  // Each picture's content is its own name, so later reads show which file ended up where.
  for (const char* name : {"main_logo_640x480.png", "load.png", "loading_2.png", "ver.png"})
    console.writeFile(std::string("/usr/retroarch/logo/") + name, name);
  ConsoleRun run = console.inside([] { LogoOverride().apply(); }, inRoot());
  // The same mount line appears twice in the output, once as logged and once as the shell line
  // that runs it.
  const std::string bind = "mount -o bind \"/tmp/logo/\" \"/usr/retroarch/logo/\" 2>&1";
  EXPECT_EQ("BIND MOUNTING: " + bind + "\nEXECUTING SHELL: " + bind + "\n", run.output);
  EXPECT_TRUE(console.isMountPoint("/usr/retroarch/logo"));
  // Only the main logo and ver.png remain visible, so load.png and loading_2.png were not copied
  // into /tmp/logo before it was bound over the stock folder.
  EXPECT_EQ("main_logo_640x480.png\nver.png\n", console.shell("ls /usr/retroarch/logo").output);
  EXPECT_EQ("ver.png", console.readFile("/usr/retroarch/logo/ver.png"));
}

TEST(FirstRunStepsTest, RetroArchSetupBindsTheDirectoryAndThePicturesThatHaveATarget) {
  EmulatedConsole console;
  console.writeFile(kRoot + "/retroarch/retroarch-core-options.cfg", "own");
  console.writeFile(kRoot + "/main_logo_640x480.png", "own 640");
  console.writeFile(kRoot + "/main_logo_1280x720.png", "own 1280");
  console.writeFile("/usr/retroarch/logo/main_logo_640x480.png", "stock 640");
  console.writeFile("/usr/retroarch/logo/main_logo_1280x720v.png", "stock 1280v");
  ConsoleRun run = console.inside([] { RetroArchSetup().setup(); }, inRoot());
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("own", console.readFile("/tmp/retroarch/retroarch-core-options.cfg"));
  // The root's own 640x480 picture now shows through the bind mount in place of the stock one.
  EXPECT_EQ("own 640", console.readFile("/usr/retroarch/logo/main_logo_640x480.png"));
  // The root has no 1280x720v picture, so the stock one stays as it was.
  EXPECT_EQ("stock 1280v", console.readFile("/usr/retroarch/logo/main_logo_1280x720v.png"));
  EXPECT_NE(std::string::npos,
            run.output.find("BIND MOUNTING: mount -o bind \"../tolvane/retroarch\" \"/tmp/retroarch\" 2>&1\n"));
  const char* pictures[] = {"main_logo_384x224.png", "main_logo_640x480.png", "main_logo_640x480v.png",
                            "main_logo_1024x600.png", "main_logo_1024x600v.png",
                            "main_logo_1280x720.png", "main_logo_1280x720v.png"};
  // The search starts again at each match, so the seven lines must appear in this order. A missing
  // line leaves the search position unchanged, so the later checks still run.
  size_t at = 0;
  for (const char* picture : pictures) {
    std::string line = "BIND MOUNTING: mount -o bind \"" + std::string(picture) +
                       "\" \"/usr/retroarch/logo/" + picture + "\" 2>&1\n";
    size_t found = run.output.find(line, at);
    EXPECT_NE(std::string::npos, found) << picture;
    at = found == std::string::npos ? at : found;
  }
}

TEST(FirstRunStepsTest, SaveMigratorMovesSaveDataIntoTheGameFolders) {
  EmulatedConsole console;
  console.writeFile(kRoot + "/savedata/a.srm", "srm");
  console.writeFile(kRoot + "/savedata/b.fs", "fs");
  console.writeFile(kRoot + "/savedata/c.nv", "nv");
  console.writeFile(kRoot + "/configs/mame2003/pacman.cfg", "cfg");
  console.writeFile(kRoot + "/nvram/pacman.nv", "nvram");
  // The mame2003 targets exist beforehand and ../romsp/ does not, so the .srm move fails and a.srm
  // stays in savedata.
  console.makeDirectory("/sdcard/roms/mame2003/cfg");
  console.makeDirectory("/sdcard/roms/mame2003/nvram");
  // _exit passes migrate's return value out as the run's status.
  ConsoleRun run = console.inside([] { _exit(SaveMigrator().migrate()); }, inRoot());
  EXPECT_EQ(0, run.status);
  // nvram is copied into the roms_mame2003 tree before it is moved, so both places end up holding
  // the file and the source is emptied.
  EXPECT_EQ(
      "EXECUTING SHELL: mv -f savedata/*.srm \"../romsp/\"\n"
      "EXECUTING SHELL: mv -f savedata/*.fs \"../roms/\"\n"
      "EXECUTING SHELL: mv -f savedata/*.nv \"../roms/\"\n"
      "EXECUTING SHELL: mv -f configs/mame2003/* \"../roms/mame2003/cfg/\"\n"
      "EXECUTING SHELL: mkdir -p ../roms_mame2003/mame2003/nvram/\n"
      "EXECUTING SHELL: /bin/busybox cp -f nvram/* ../roms_mame2003/mame2003/nvram/\n"
      "EXECUTING SHELL: mv -f nvram/* ../roms/mame2003/nvram/\n",
      run.output);
  EXPECT_EQ("srm", console.readFile(kRoot + "/savedata/a.srm"));  // no ../romsp/
  EXPECT_EQ("fs", console.readFile("/sdcard/roms/b.fs"));
  EXPECT_EQ("nv", console.readFile("/sdcard/roms/c.nv"));
  EXPECT_EQ("cfg", console.readFile("/sdcard/roms/mame2003/cfg/pacman.cfg"));
  EXPECT_EQ("nvram", console.readFile("/sdcard/roms_mame2003/mame2003/nvram/pacman.nv"));
  EXPECT_EQ("nvram", console.readFile("/sdcard/roms/mame2003/nvram/pacman.nv"));
  EXPECT_FALSE(console.exists(kRoot + "/nvram/pacman.nv"));
}

TEST(FirstRunStepsTest, EmptyRootStillRunsEveryStep) {
  EmulatedConsole console;
  ConsoleRun run = console.inside([] {
    // The sum is 0 only when both steps return 0, since neither is expected to return a negative
    // value.
    _exit(SaveMigrator().migrate() + ExtraSetup().run());
  }, inRoot());
  EXPECT_EQ(0, run.status);
  int commands = 0;
  // The position advances past each match. Even with nothing to move, all seven shell lines run.
  for (size_t at = 0; (at = run.output.find("EXECUTING SHELL: ", at)) != std::string::npos; ++at)
    ++commands;
  EXPECT_EQ(7, commands);
}
