#!/bin/sh
# The demo of both halves; run scripts/setup.sh first. Needs root (the
# emulated console is a private mount and PID namespace).
#
# 1. tolvane at work in an emulated console: the first menu start after boot
#    lists the user's own games in the stock menu, and one of them is started
#    from there.
# 2. The Windows half under Wine: two players of Drelk over UDP on 127.0.0.1,
#    each with the launcher dlaunch.exe, the transport DRELKUDP.dll, the
#    simulated node device's nodvxd.dll and the stand-in game.
set -eu

if [ "$(id -u)" != 0 ]; then
  exec sudo "$0" "$@"
fi
cd "$(dirname "$0")/.."
top=$PWD

echo "Building the console's part..."
cmake --preset native >/dev/null
cmake --build --preset native --target tolvane_demo >/dev/null
build/native/frontend/testbench/tolvane_demo

echo
echo "=== the Windows half: two players of Drelk over UDP on 127.0.0.1 ==="
echo "Building the Windows half..."
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target two_players_demo >/dev/null
# The game folder, as a user of the Windows half has it.
cd build/win32/windows_half
export WINEPREFIX="$top/build/win32/wineprefix"
"$top/scripts/with-xvfb.sh" "$top/cmake/wine-run.sh" "$WINEPREFIX" \
  "$top/build/win32/launcher/testbench/two_players_demo.exe"
