// The menu start: undo the last game start, prepare the console on the first
// run after boot, start the music, run the stock menu.
#include <cstdlib>

#include "app.h"
#include "file_ops.h"
#include "game_scanner.h"

namespace {

// Stubs, the directories made on stub paths and the ".dat" files moved aside
// all stand directly in /tmp, so the commands never look deeper: below /tmp
// lie binds of the user's own folders (overlays, the RetroArch directory, a
// directory game whose unmount failed). Only empty directories that are no
// mount point are removed, and a ".dat" file goes back only when its stub
// path is free again.
const char kUnmountStubs[] =
    "find /tmp -maxdepth 1 -name \"*.zip\" -exec umount {} \\;";
const char kRemoveStubDirectories[] =
    "find /tmp -maxdepth 1 -type d -name \"*.zip\" -exec rmdir \"{}\" \\;";
const char kRestoreMovedStubs[] =
    "find /tmp -maxdepth 1 -name \"*.zip.dat\" -exec bash -c "
    "'[ -e \"${1%.zip.dat}.zip\" ] || mv \"$1\" \"${1%.zip.dat}.zip\"' - '{}' \\;";

}  // namespace

void App::runMenuStart(const std::string& menuMusic,
                       const std::string& argumentTail) {
  shell.execute(kUnmountStubs);
  shell.execute(kRemoveStubDirectories);
  shell.execute(kRestoreMovedStubs);

  if (fileExists("/tmp/tolvane_custom")) {
    shell.execute("busybox rm -f /tmp/tolvane_rom 2>&1");
    shell.execute("busybox rm -f /tmp/tolvane_custom 2>&1");
    shell.execute("busybox rm -f /tmp/retro_tmp 2>&1");
  }
  logger.log("STARTING GAMEMENU");

  if (!fileExists("/tmp/tolvane.done")) {
    if (fileExists("/sdcard/roms_tolvane") &&
        fileExists("/media/usb0/roms_tolvane"))
      mounter.bindMount("/media/usb0/roms_tolvane/", "/sdcard/roms_tolvane");
    logger.log("[UDISK_SIMULATOR] CHECKING FOR EXTERNAL UDISK");
    auto usbFoldersMissing = [] {
      return !fileExists("/media/usb0/roms_fba2012") ||
             !fileExists("/media/usb0/roms_mame2003");
    };
    if (usbFoldersMissing()) {
      runCommand("mkdir -p /media/usb0/roms_fba2012");
      runCommand("mkdir -p /media/usb0/roms_mame2003");
      if (usbFoldersMissing()) {
        runCommand("mkdir -p /tmp/udisk/roms_fba2012");
        runCommand("mkdir -p /tmp/udisk/roms_mame2003");
        runCommand("mount -o bind /tmp/udisk /udisk");
      }
    }
    // Reads the stock game list and the emulators now, before the steps
    // below change anything.
    GameScanner scanner;
    shell.execute("mkdir /tmp/overlays");
    mounter.bindMount("overlays", "/tmp/overlays");
    logoOverride.apply();
    retroArchSetup.setup();
    extraSetup.run();
    saveMigrator.migrate();
    logger.log("PARSING GAMES...");
    scanner.scan("../roms_tolvane");
    writeFile("/tmp/tolvane.done", "1");
  }

  if (menuMusic == "true") {
    shell.execute("killall snd_test");
    shell.execute("/tmp/tolvane deletepipes &");
    runCommand("/tmp/tolvane music &");
  }
  std::string command = "/usr/bin/gamemenu " + argumentTail + " 2>&1";
  logger.log("GAMEMENU CMD: " + command);
  shell.execute(command);
  std::exit(0);
}
