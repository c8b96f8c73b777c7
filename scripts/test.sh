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
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$number"' EXIT
for _ in $(seq 200); do
  [ -s "$number" ] && break
  sleep 0.05
done
DISPLAY=:$(cat "$number") ctest --preset win32
