#!/bin/sh
# Runs a command (ctest, a demo) with the Wine prefix of a build tree warm and
# one shared X display: Xvfb when there is no display. The wine server is
# started outside the command's pipes so that ctest does not wait on Wine's
# background services, and it is stopped afterwards.
# Usage: with-wine.sh BUILD_DIR COMMAND [ARGS...]
set -eu
TOOLS=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "$1" && pwd); shift
WINEPREFIX=$BUILD/wineprefix
. "$TOOLS/wine-env.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${LUMETRA_IN_XVFB:-}" ]; then
  export LUMETRA_IN_XVFB=1
  exec xvfb-run -a -s "$XVFB_SCREEN" "$0" "$BUILD" "$@"
fi

"$TOOLS/wine-prefix.sh" "$WINEPREFIX"
start_wineserver
# Loopback builds check their payloads' signatures: the prefix trusts the test
# certificate authority the build tree signs them with (made afresh with the
# stand-in installer, hence checked on every run).
ROOT_CER=$BUILD/test-signing/test-root.cer
TRUST=$BUILD/tools/standin-payload/lumetra-trust-root.exe
if [ -f "$ROOT_CER" ] && [ -f "$TRUST" ] && ! cmp -s "$ROOT_CER" "$WINEPREFIX/.lumetra-trusted-root"; then
  if "$WINE" "$TRUST" "Z:$(printf %s "$ROOT_CER" | tr / '\\')" </dev/null; then
    cp "$ROOT_CER" "$WINEPREFIX/.lumetra-trusted-root"
  else
    echo "with-wine: the test root could not be trusted; signed payloads will be refused" >&2
  fi
fi
set +e
"$@"
rc=$?
set -e
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
exit $rc
