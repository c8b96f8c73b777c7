#!/bin/sh
# Runs a command with DISPLAY set to an Xvfb of its own, which ends with it:
#
#   with-xvfb.sh COMMAND [ARGUMENTS...]
#
# The windows of Windows programs under Wine need an X server; this one is
# private, so that runs side by side never share a screen. When WINEPREFIX
# is set, the Wine processes of that prefix (its desktop among them) are
# waited for before the X server goes, so that none of them loses its screen.
set -eu

number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$number"' EXIT
for _ in $(seq 200); do
  [ -s "$number" ] && break
  sleep 0.05
done
if [ ! -s "$number" ]; then
  echo "with-xvfb.sh: Xvfb did not start" >&2
  exit 1
fi
status=0
DISPLAY=:$(cat "$number") "$@" || status=$?
if [ -n "${WINEPREFIX:-}" ]; then
  timeout 30 wineserver -w || true
fi
exit "$status"
