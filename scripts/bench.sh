#!/bin/sh
# Benchmark: the first-run scan of 2,000 games and one game start, in an
# emulated console, with an optimised build. Needs root.
set -eu

if [ "$(id -u)" != 0 ]; then
  exec sudo "$0" "$@"
fi
cd "$(dirname "$0")/.."

cmake --preset bench >/dev/null
cmake --build --preset bench --target scan_and_start tolvane >/dev/null
exec build/bench/frontend/testbench/scan_and_start
