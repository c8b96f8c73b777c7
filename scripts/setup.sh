#!/bin/sh
# Installs everything the project needs on a Debian 12 machine: compilers for
# the three targets (native, ARM hard float, 32-bit Windows), tinyxml2 for
# both Linux targets, GoogleTest, BusyBox and the tools of the emulated
# console, qemu-user for the ARM smoke test, and Wine for the Windows tests.
# Safe to run again.
set -eu

if [ "$(id -u)" != 0 ]; then
  exec sudo "$0" "$@"
fi

export DEBIAN_FRONTEND=noninteractive
dpkg --add-architecture armhf
dpkg --add-architecture i386
apt-get update
apt-get install -y --no-install-recommends \
  cmake ninja-build g++ make pkg-config \
  libtinyxml2-dev libgtest-dev googletest \
  busybox binutils psmisc procps util-linux coreutils findutils grep sed bash \
  g++-arm-linux-gnueabihf libc6-dev-armhf-cross libtinyxml2-dev:armhf qemu-user \
  mingw-w64 g++-mingw-w64-i686 wine wine32:i386 xvfb xauth
