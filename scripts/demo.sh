#!/bin/sh
# Builds tolvane and shows it at work in an emulated console. Needs root (the
# console is a private mount and PID namespace); run scripts/setup.sh first.
set -eu

if [ "$(id -u)" != 0 ]; then
  exec sudo "$0" "$@"
fi
cd "$(dirname "$0")/.."

cmake --preset native >/dev/null
cmake --build --preset native --target tolvane_demo >/dev/null
exec build/native/frontend/tolvane_demo
