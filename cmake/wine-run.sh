#!/bin/sh
# Runs one Windows program under Wine, in a prefix of the build tree's own:
#
#   wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
#
# CTest uses it as the cross-compiling emulator of the win32 build. A fresh
# prefix is booted once, under a lock, so that test programs started in
# parallel on a clean machine wait for that one boot instead of racing to make
# the prefix; a boot that was cut short is simply run again.
set -eu

prefix=$(realpath -m "$1")
shift
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No Mono or Gecko: their installers would ask through a dialog.
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ ! -e "$prefix/.booted" ]; then
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  if ! flock -w 280 9; then
    echo "wine-run.sh: gave up waiting for the boot of $prefix" >&2
    exit 125
  fi
  if [ ! -e "$prefix/.booted" ]; then
    # The lock stays with this script: Wine's processes do not inherit it.
    if ! timeout 240 wineboot --init >"$prefix.boot.log" 2>&1 9>&- ||
       ! timeout 30 wineserver -w >>"$prefix.boot.log" 2>&1 9>&-; then
      echo "wine-run.sh: booting the Wine prefix $prefix failed:" >&2
      cat "$prefix.boot.log" >&2
      exit 125
    fi
    touch "$prefix/.booted"
  fi
  exec 9>&-
fi

exec wine "$@"
