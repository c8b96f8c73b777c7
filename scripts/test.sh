#!/bin/sh
# Builds every target and runs every test: the native build (with the
# sanitizers) and its tests in the emulated console, the ARM build with its
# smoke test under qemu-arm, and the Windows build with its tests under Wine
# (their windows on an Xvfb of their own).
# The emulated console needs root (mount and PID namespaces).
set -eu

if [ "$(id -u)" != 0 ]; then
  exec sudo "$0" "$@"
fi
cd "$(dirname "$0")/.."

cmake --preset arm
cmake --build --preset arm
cmake --preset native -DTOLVANE_ARM_BINARY="$PWD/build/arm/frontend/tolvane"
cmake --build --preset native
cmake --preset win32
cmake --build --preset win32

ctest --preset native

# One X server for every window of the Windows tests.
WINEPREFIX="$PWD/build/win32/wineprefix" scripts/with-xvfb.sh ctest --preset win32
