#!/bin/sh
# Benchmark of the game transport under Wine, on 127.0.0.1: the round trip
# of a 64-byte and a 1400-byte datagram from the simulated DOS game through
# the device's queues, DRELKUDP.dll and Winsock to an echo peer and back,
# against the same exchange between two plain Winsock sockets (medians and
# their ratio), and datagrams per second one way. Builds what it needs (the
# win32 preset) and runs the benchmark once (about half a minute).
set -eu
cd "$(dirname "$0")/.."

cmake --preset win32 >/dev/null
cmake --build --preset win32 --target transport_bench >/dev/null
# An X server of its own, which ends with the benchmark.
export WINEPREFIX="$PWD/build/win32/wineprefix"
exec scripts/with-xvfb.sh cmake/wine-run.sh "$WINEPREFIX" \
  build/win32/transport/udp/testbench/benchmark/transport_bench.exe
