#!/bin/sh
# Cross-compiling emulator of the win32 build: runs a Windows program in the
# build tree's own Wine prefix with Wine's debug output silenced, on Xvfb when
# there is no display. Usage: wine-run.sh --prefix PREFIX PROGRAM [ARGS...]
set -eu
TOOLS=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--prefix" ]; then PREFIX=$2; shift 2; else PREFIX=${WINEPREFIX:?}; fi
"$TOOLS/wine-prefix.sh" "$PREFIX"
export WINEPREFIX="$PREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ -n "${DISPLAY:-}" ]; then
  # Start the server outside the caller's pipes (see with-wine.sh) when it is not up.
  if ! wineserver -k0 2>/dev/null; then
    (wineserver -p </dev/null >/dev/null 2>&1; wine cmd /c exit </dev/null >/dev/null 2>&1) || true
  fi
  exec wine "$@"
fi
# No display: a private Xvfb for this one program, and the server ends with it.
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'wine "$@"; rc=$?; wineserver -k 2>/dev/null; exit $rc' wine-run "$@"
