#!/bin/sh
# make demo: builds setup.exe with the win32 preset and runs it under Wine in
# that build tree's own prefix.
#  - With a display (DISPLAY set) the window opens there; close it to finish.
#  - Without one it runs on Xvfb: once the window is up a screenshot is saved to
#    build/demo/setup-window.png, its path printed, and the window closed.
# Overrides: LUMETRA_DEMO_BUILD (build tree, default build/win32),
# LUMETRA_DEMO_OUT (screenshot folder, default build/demo), JOBS.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

WINDOW_TITLE="Lumetra PC"   # the setup window's caption starts with it
WAIT_STEPS=300              # x 0.1 s: at most 30 s for the window, and for the exit

# ---- inside tools/with-wine.sh: the prefix is warm, DISPLAY is set --------
if [ "${1:-}" = "--inside" ]; then
  MODE=$2 EXE=$3 OUT=$4
  if [ "$MODE" = interactive ]; then
    echo "demo: close the setup window to finish"
    wine "$EXE"
    exit 0
  fi

  wine "$EXE" &
  pid=$!
  i=0
  until xwininfo -root -tree 2>/dev/null | grep -q "\"$WINDOW_TITLE"; do
    i=$((i + 1))
    if [ $i -ge $WAIT_STEPS ]; then
      echo "demo: no setup window within 30 s" >&2
      wine taskkill /f /im setup.exe >/dev/null 2>&1 || true
      exit 1
    fi
    sleep 0.1
  done
  sleep 1  # let the window paint
  mkdir -p "$OUT"
  import -window root "$OUT/setup-window.png"
  echo "demo: screenshot $OUT/setup-window.png"

  wine taskkill /im setup.exe >/dev/null 2>&1 || true   # WM_CLOSE to its windows
  i=0
  while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    if [ $i -ge $WAIT_STEPS ]; then
      echo "demo: setup.exe did not close; ending it" >&2
      wine taskkill /f /im setup.exe >/dev/null 2>&1 || true
      break
    fi
    sleep 0.1
  done
  wait "$pid" 2>/dev/null || true
  exit 0
fi

# ---- build, then run inside the prefix -------------------------------------
BUILD=${LUMETRA_DEMO_BUILD:-build/win32}
OUT=${LUMETRA_DEMO_OUT:-build/demo}
JOBS=${JOBS:-2}
case $OUT in /*) ;; *) OUT="$ROOT/$OUT" ;; esac

cmake --preset win32 -B "$BUILD" >/dev/null
cmake --build "$BUILD" --target setup -j "$JOBS"
EXE="$ROOT/$BUILD/setup.exe"

if [ -n "${DISPLAY:-}" ]; then MODE=interactive; else MODE=screenshot; fi
exec "$ROOT/tools/with-wine.sh" "$BUILD" "$ROOT/tools/demo.sh" --inside "$MODE" "$EXE" "$OUT"
