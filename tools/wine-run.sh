#!/bin/sh
# Cross-compiling emulator of the win32 build: runs a Windows program in the
# build tree's own Wine prefix with Wine's debug output silenced, on Xvfb when
# there is no display. Usage: wine-run.sh --prefix PREFIX PROGRAM [ARGS...]
set -eu
TOOLS=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--prefix" ]; then PREFIX=$2; shift 2; else PREFIX=${WINEPREFIX:?}; fi
"$TOOLS/wine-prefix.sh" "$PREFIX"
WINEPREFIX=$PREFIX
. "$TOOLS/wine-env.sh"

if [ -n "${DISPLAY:-}" ]; then
  wineserver -k0 2>/dev/null || start_wineserver
  exec "$WINE" "$@"
fi
# No display: a private Xvfb for this one program, and the server ends with it.
exec xvfb-run -a -s "$XVFB_SCREEN" sh -c '"$WINE" "$@"; rc=$?; wineserver -k 2>/dev/null; exit $rc' wine-run "$@"
