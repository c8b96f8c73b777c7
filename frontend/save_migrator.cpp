/*
 * Runs a fixed series of moves from the working directory and ignores every status, so a step that
 * finds nothing to move fails alone. NVRAM is copied to ../roms_mame2003 before it is moved into
 * ../roms.
 */
#include "save_migrator.h"

int SaveMigrator::migrate() const {
  shell.execute("mv -f savedata/*.srm \"../romsp/\"");
  shell.execute("mv -f savedata/*.fs \"../roms/\"");
  shell.execute("mv -f savedata/*.nv \"../roms/\"");
  shell.execute("mv -f configs/mame2003/* \"../roms/mame2003/cfg/\"");
  shell.execute("mkdir -p ../roms_mame2003/mame2003/nvram/");
  shell.execute("/bin/busybox cp -f nvram/* ../roms_mame2003/mame2003/nvram/");
  shell.execute("mv -f nvram/* ../roms/mame2003/nvram/");
  return 0;
}
