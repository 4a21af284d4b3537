#!/bin/sh
# Fails when an exe carries a test seam: the name of one of the environment
# variables (LUMETRA_SEAM_*) or the seam's log text, as narrow or wide strings.
# Usage: check-no-seams.sh SETUP.EXE
set -eu
EXE=$1
if [ ! -f "$EXE" ]; then
  echo "check-no-seams: $EXE does not exist" >&2
  exit 1
fi
found=$( { strings -a "$EXE"; strings -a -el "$EXE"; } | grep -E 'LUMETRA_SEAM|Test seam' | sort -u || true)
if [ -n "$found" ]; then
  echo "check-no-seams: $EXE carries test seams:" >&2
  echo "$found" | sed 's/^/  /' >&2
  exit 1
fi
echo "check-no-seams: $EXE carries no test seam"
