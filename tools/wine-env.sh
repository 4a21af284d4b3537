# Sourced by the Wine scripts once WINEPREFIX names the build tree's prefix:
# the environment every Wine run shares, the virtual screen used when there is
# no display, and the start of the wine server.
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
XVFB_SCREEN="-screen 0 1280x1024x24"

# Starts the wine server outside the caller's pipes, so that a caller reading
# them (ctest) does not wait on Wine's background services.
start_wineserver() {
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
