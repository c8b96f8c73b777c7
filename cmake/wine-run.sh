#!/bin/sh
# Runs one Windows program under Wine, in a prefix of the build tree's own:
#
#   wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
#
# CTest uses it as the cross-compiling emulator of the win32 build. A fresh
# prefix is booted once, under a lock, so that test programs started in
# parallel on a clean machine wait for that one boot instead of racing to make
# the prefix; a boot that was cut short is simply run again.
#
# Windows get a real X server: the one DISPLAY names (scripts/test.sh starts
# one Xvfb for all tests), or else an Xvfb of the prefix's own, started once
# under a lock and left running for the next programs (its display number and
# process id are in PREFIX.display).
set -eu

prefix=$(realpath -m "$1")
shift
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No Mono or Gecko: their installers would ask through a dialog.
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ ! -e "$prefix/.ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  if ! flock -w 280 9; then
    echo "wine-run.sh: gave up waiting for the boot of $prefix" >&2
    exit 125
  fi
  if [ ! -e "$prefix/.ready" ]; then
    # The lock stays with this script: Wine's processes do not inherit it.
    # A program that crashes gets a backtrace on standard error, not the
    # crash dialog, which would wait for a click until the test times out.
    if ! timeout 240 wineboot --init >"$prefix.boot.log" 2>&1 9>&- ||
       ! timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog \
           /t REG_DWORD /d 0 /f >>"$prefix.boot.log" 2>&1 9>&- ||
       ! timeout 30 wineserver -w >>"$prefix.boot.log" 2>&1 9>&-; then
      echo "wine-run.sh: booting the Wine prefix $prefix failed:" >&2
      cat "$prefix.boot.log" >&2
      exit 125
    fi
    touch "$prefix/.ready"
  fi
  exec 9>&-
fi

if [ -z "${DISPLAY:-}" ]; then
  exec 8>"$prefix.xlock"
  flock -w 60 8
  display= server=
  { read -r display server <"$prefix.display"; } 2>/dev/null || true
  if [ -z "${server:-}" ] || ! kill -0 "$server" 2>/dev/null; then
    setsid Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp \
      4>"$prefix.display.new" 8>&- </dev/null >/dev/null 2>&1 &
    server=$!
    for _ in $(seq 200); do
      [ -s "$prefix.display.new" ] && break
      sleep 0.05
    done
    display=:$(cat "$prefix.display.new")
    rm -f "$prefix.display.new"
    echo "$display $server" >"$prefix.display"
  fi
  exec 8>&-
  export DISPLAY="$display"
fi

# The Wine server outlives the program; started here, it holds no pipe of
# the program's, such as the output a test runner waits to see closed.
wineserver </dev/null >/dev/null 2>&1 || true

# Wine's own process is seldom killed by a segmentation fault as it starts
# under a heavy load (seen once in some hundreds of parallel test programs);
# a fault of the Windows program itself ends it with an exception's exit
# code, never so. Such a start is made once more.
started=$(date +%s)
status=0
wine "$@" || status=$?
if [ "$status" = 139 ] && [ $(($(date +%s) - started)) -le 2 ]; then
  echo "wine-run.sh: Wine itself was killed by a segmentation fault; once more" >&2
  exec wine "$@"
fi
exit "$status"
