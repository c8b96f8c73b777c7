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
exec cmake/wine-run.sh build/win32/wineprefix \
  build/win32/transport/udp/bench/transport_bench.exe
