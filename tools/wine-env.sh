# Sourced by the Wine scripts once WINEPREFIX names the build tree's prefix:
# the loader that fits the build, the environment every Wine run shares, the
# virtual screen used when there is no display, and the start of the wine
# server.
#
# The build tree says its bitness in the file wine-bits beside its prefix
# (written by CMake). 64-bit builds run under the 64-bit loader, called
# directly: Debian's `wine` picks the 32-bit loader whenever it is installed,
# and some machines cannot execute it at all.
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
XVFB_SCREEN="-screen 0 1280x1024x24"

WINE_BITS=$(cat "$(dirname "$WINEPREFIX")/wine-bits" 2>/dev/null || echo 32)
if [ "$WINE_BITS" = 64 ]; then
  WINE=/usr/lib/wine/wine64
  export WINELOADER=$WINE
else
  WINE=wine
fi
export WINE

# Starts the wine server outside the caller's pipes, so that a caller reading
# them (ctest) does not wait on Wine's background services.
start_wineserver() {
  wineserver -p </dev/null >/dev/null 2>&1 || true
  "$WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
}
