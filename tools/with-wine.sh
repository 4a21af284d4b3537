#!/bin/sh
# Runs a command (ctest, a demo) with the Wine prefix of a build tree warm and
# one shared X display: Xvfb when there is no display. The wine server is
# started outside the command's pipes so that ctest does not wait on Wine's
# background services, and it is stopped afterwards.
# Usage: with-wine.sh BUILD_DIR COMMAND [ARGS...]
set -eu
TOOLS=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "$1" && pwd); shift
export WINEPREFIX="$BUILD/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ -z "${DISPLAY:-}" ] && [ -z "${LUMETRA_IN_XVFB:-}" ]; then
  export LUMETRA_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$BUILD" "$@"
fi

"$TOOLS/wine-prefix.sh" "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
set +e
"$@"
rc=$?
set -e
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
exit $rc
