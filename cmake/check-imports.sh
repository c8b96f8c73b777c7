#!/bin/sh
# Holds a Windows binary's import table against an allowlist:
#
#   check-imports.sh OBJDUMP BINARY ALLOWLIST
#
# The allowlist has one "DLL!function" a line (the DLL's name in capitals;
# "#" starts a comment). Every import of the binary must be in it, so that
# nothing creeps in that the Windows 9x systems of the node device lack. With
# --list in place of ALLOWLIST, prints the imports in that form instead.
set -eu

objdump=$1
binary=$2
allowlist=$3

imports=$("$objdump" -p "$binary" | awk '
  /^The Import Tables/ { inside = 1; next }
  /^The / { inside = 0 }
  !inside { next }
  /DLL Name:/ { dll = toupper($3); next }
  dll != "" && /^\t[0-9a-f]+\t/ {
    name = (NF >= 3) ? $3 : "#" $2
    print dll "!" name
  }' | sort -u)

if [ "$allowlist" = --list ]; then
  printf '%s\n' "$imports"
  exit 0
fi

allowed=$(mktemp)
trap 'rm -f "$allowed"' EXIT
sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$allowlist" | sort -u >"$allowed"
extra=$(printf '%s\n' "$imports" | comm -23 - "$allowed")
if [ -z "$imports" ]; then
  echo "$binary: no import table found" >&2
  exit 1
fi
if [ -n "$extra" ]; then
  echo "$binary imports what $allowlist does not allow:" >&2
  printf '  %s\n' $extra >&2
  exit 1
fi
echo "$binary: $(printf '%s\n' "$imports" | wc -l) imports, all allowed"
