#!/bin/sh
# make demo: the product's whole job, end to end, against local stand-ins.
#  1. Builds the mirror simulator and setup.exe in its loopback form, whose
#     embedded manifest describes the demo payload (the stand-in full
#     installer padded to the real installer's size).
#  2. Starts a farm of local mirrors serving that payload: five regular
#     mirrors on 127.0.0.11-15 with bandwidth caps, one going silent after
#     8 MiB and one sending a corrupt byte, and the CDN mirror on 127.0.0.250;
#     and the stand-in statistics and user-profile services on 127.0.0.1:18470.
#  3. Runs setup.exe under Wine as a user meets it: the countdown (shortened
#     by a test seam) starts the installation, the window shows the download,
#     the engine verifies the file and repairs the bad segment, the stand-in
#     full installer runs and its progress moves the animation, the finish
#     page (held a few seconds by a test seam so that it can be seen), the
#     thank-you page (its address recorded by the URL-opener seam instead of a
#     browser), the product's start, and the finish report as setup.exe ends.
#     On the current display when there is one (watch it; the run ends by
#     itself), otherwise on Xvfb. A screenshot of every page goes to
#     build/demo/screenshots/.
#  4. Stops everything it started and prints a summary (tools/demo-summary.py).
# A step that fails is named, with the last lines of setup's log.
# Overrides: LUMETRA_DEMO_PRESET (win32 or win64; by default win32 where this
# machine runs 32-bit code), LUMETRA_DEMO_BUILD (its build tree),
# LUMETRA_DEMO_OUT (output folder, default build/demo),
# LUMETRA_DEMO_COUNTDOWN (seconds, default 5), JOBS.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

WINDOW_TITLE="Lumetra PC Installer"
PRODUCT_FOLDER="Lumetra PC"    # under Program Files
DATA_FOLDER="Lumetra"          # under Documents, Downloads and AppData
FINISH_HOLD_MS=5000            # the finish page stays this long before the product starts
INSTALL_STEP_MS=800            # the stand-in installer's ten progress steps: 8 s
MIB=1048576

# wait_until STEPS COMMAND...: runs COMMAND every 0.2 s until it succeeds;
# fails after STEPS tries.
wait_until() {
  steps=$1; shift
  until "$@"; do
    steps=$((steps - 1))
    [ "$steps" -gt 0 ] || return 1
    sleep 0.2
  done
}

# winpath PATH: the Windows form of an absolute path (Wine maps Z: to /).
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

# ---- inside tools/with-wine.sh: the prefix is warm, DISPLAY is set --------
if [ "${1:-}" = "--inside" ]; then
  BUILD=$2 OUT=$3 COUNTDOWN=$4
  USERDIR="$WINEPREFIX/drive_c/users/$(id -un)"
  LOG="$USERDIR/Documents/$DATA_FOLDER/Log/install.log"
  DEBUG_LOG="$OUT/setup-debug.log"
  SHOTS="$OUT/screenshots"
  STEP="starting setup.exe"
  SETUP_PID=

  # A first-time user: no earlier installation, download, data or log.
  rm -rf "$USERDIR/Documents/$DATA_FOLDER" "$USERDIR/Downloads/$DATA_FOLDER" \
    "$USERDIR/AppData/Roaming/$DATA_FOLDER" \
    "$WINEPREFIX/drive_c/Program Files/$PRODUCT_FOLDER" \
    "$WINEPREFIX/drive_c/Program Files (x86)/$PRODUCT_FOLDER"
  mkdir -p "$SHOTS" "$OUT/records"

  log_has() { grep -qF "$1" "$LOG" 2>/dev/null; }
  setup_ended() { ! kill -0 "$SETUP_PID" 2>/dev/null; }
  window_shown() { xwininfo -root -tree 2>/dev/null | grep -qF "\"$WINDOW_TITLE\""; }
  file_there() { [ -s "$1" ]; }
  # The download's percent as setup.exe reports it to the debugger
  # ("Current Download Pos : N."), which Wine's debugstr channel prints.
  download_at() {
    percent=$(sed -n 's/.*Current Download Pos : \([0-9]*\)\..*/\1/p' "$DEBUG_LOG" 2>/dev/null | tail -n 1)
    [ "${percent:-0}" -ge "$1" ] || log_has "Download Finish Result"
  }

  fail() {
    echo "demo: FAILED at step \"$STEP\": $1" >&2
    if [ -s "$LOG" ]; then
      echo "demo: the last lines of setup's log (all of it: $OUT/install.log):" >&2
      grep -av '^[[:space:]]*$' "$LOG" | tail -n 12 | sed 's/^/demo:   /' >&2
      cp "$LOG" "$OUT/install.log"
    fi
    [ -z "$SETUP_PID" ] || "$WINE" taskkill /f /im setup.exe >/dev/null 2>&1 || true
    exit 1
  }

  # await STEP SECONDS COMMAND...: the demo's next step; fails it when setup.exe
  # reports a failure, ends early or the step takes longer than SECONDS.
  await() {
    STEP=$1 limit=$2 steps=$(($2 * 5)); shift 2
    while :; do
      for marker in "Download Finish Result : failed" "Install FAILED" "Install File FAILED"; do
        if log_has "$marker"; then fail "setup's log says: $(grep -aF "$marker" "$LOG" | tail -n 1)"; fi
      done
      if "$@"; then return 0; fi
      if [ "$STEP" != "setup.exe sends its finish report and ends" ] && setup_ended; then
        fail "setup.exe ended early"
      fi
      steps=$((steps - 1))
      [ "$steps" -gt 0 ] || fail "not within $limit s"
      sleep 0.2
    done
  }

  # shot NAME: the setup window (the whole screen when it cannot be found).
  shot() {
    geometry=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$WINDOW_TITLE\"" | head -n 1 |
      sed -n 's/.* \([0-9]*x[0-9]*\)[-+][0-9-]*[-+][0-9-]*  *+\([0-9-]*\)+\([0-9-]*\).*/\1+\2+\3/p')
    if [ -n "$geometry" ]; then
      import -window root -crop "$geometry" +repage "$SHOTS/$1.png"
    else
      import -window root "$SHOTS/$1.png"
    fi
    echo "demo:   screenshot $SHOTS/$1.png"
  }

  # Test seams: a short countdown, the finish page held, web pages recorded
  # instead of opened. The stand-in installer (setup passes its environment
  # on) records its command line here and takes ten slow steps; the product
  # shows a small window for a moment. WINEDEBUG lets Wine print setup's
  # debugger messages, the download's percent among them.
  echo "demo: setup.exe starts; the installation begins after a ${COUNTDOWN}-second countdown"
  LUMETRA_SEAM_COUNTDOWN=$COUNTDOWN \
  LUMETRA_SEAM_FINISH_HOLD_MS=$FINISH_HOLD_MS \
  LUMETRA_SEAM_URL_LOG=$(winpath "$OUT/opened-urls.txt") \
  LUMETRA_STANDIN_RECORDS=$(winpath "$OUT/records") \
  LUMETRA_STANDIN_STEP_MS=$INSTALL_STEP_MS \
  LUMETRA_STANDIN_PRODUCT_SHOW_MS=3000 \
  WINEDEBUG=-all,+debugstr \
    "$WINE" "$BUILD/setup.exe" >"$DEBUG_LOG" 2>&1 </dev/null &
  SETUP_PID=$!

  await "the setup window appears" 30 window_shown
  sleep 1.5
  shot 01-welcome-countdown
  await "the countdown starts the installation" $((COUNTDOWN + 15)) log_has "OnBtnInstall(OnInstall)"
  echo "demo: the countdown ended: downloading from the mirrors"
  # (A machine fast enough to finish first gets no picture of that moment.)
  await "the download (a third)" 300 download_at 33
  log_has "Download Finish Result" || shot 02-download-a-third
  await "the download (three quarters)" 300 download_at 75
  log_has "Download Finish Result" || shot 03-download-three-quarters
  await "the download and its verification" 300 log_has "Download Finish Result : succeed"
  echo "demo: the payload arrived and matched the manifest: the full installer runs"
  await "the full installer starts" 30 file_there "$OUT/records/standin-installer.log"
  sleep 2.8   # its progress at about 30 %
  shot 04-installing
  sleep 3.6   # about 75 %
  shot 05-installing-later
  await "the full installer ends" 60 log_has "Install process ended"
  await "the finish page and the thank-you page" 30 log_has "ShellExecute return"
  sleep 1
  shot 06-finish
  await "the product's start" 30 log_has "Finish and Close Setup!"
  echo "demo: the product started; setup.exe sends its finish report and ends"
  PRODUCT_LOG=$(sed -n 's/^arg[0-9]*=\/install_path//p' "$OUT/records/standin-installer.log" | head -n 1)
  PRODUCT_LOG="$WINEPREFIX/drive_c/$(printf '%s' "${PRODUCT_LOG#?:\\}" | tr '\\' /)/standin-product.log"
  await "the product records its command line" 30 file_there "$PRODUCT_LOG"
  await "setup.exe sends its finish report and ends" 90 setup_ended
  wait "$SETUP_PID" || true
  cp "$LOG" "$OUT/install.log"
  cp "$PRODUCT_LOG" "$OUT/records/standin-product.log"
  exit 0
fi

# ---- build ------------------------------------------------------------------
# step NAME COMMAND...: runs one step; a failure names the step.
step() {
  name=$1; shift
  if ! "$@"; then
    echo "demo: FAILED at step \"$name\"" >&2
    exit 1
  fi
}

# The product's own bitness where this machine runs 32-bit code, the 64-bit
# build where it cannot (the same sources); LUMETRA_DEMO_PRESET forces either.
PRESET=${LUMETRA_DEMO_PRESET:-}
if [ -z "$PRESET" ]; then
  if tools/can-run-x86-32.sh; then
    PRESET=win32
  else
    PRESET=win64
    echo "demo: this machine cannot execute 32-bit x86 code: setup.exe runs from the 64-bit build"
  fi
fi
BUILD=${LUMETRA_DEMO_BUILD:-build/$PRESET}
OUT=${LUMETRA_DEMO_OUT:-build/demo}
COUNTDOWN=${LUMETRA_DEMO_COUNTDOWN:-5}
JOBS=${JOBS:-2}
case $BUILD in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
case $OUT in /*) ;; *) OUT="$ROOT/$OUT" ;; esac
NATIVE="$ROOT/build/native"

step "configuring the native tools" cmake --preset native >/dev/null
step "building the mirror simulator" cmake --build "$NATIVE" --target lumetra-mirrorsim -j "$JOBS"
step "configuring $PRESET" cmake --preset "$PRESET" -B "$BUILD" >/dev/null
step "building setup.exe, the stand-ins and the demo payload ($PRESET)" \
  cmake --build "$BUILD" --target setup -j "$JOBS"

# ---- the mirrors and the services ----------------------------------------------
PAYLOAD="$BUILD/demo-payload/LumetraPC_full.exe"
MANIFEST="$BUILD/manifests/manifest-x64.xml"
# The payload's size and its path on the mirrors, as the embedded manifest says.
SIZE=$(sed -n 's/.*<download size="\([0-9]*\)" name="\([^"]*\)".*/\1/p' "$MANIFEST")
NAME=$(sed -n 's/.*<download size="\([0-9]*\)" name="\([^"]*\)".*/\2/p' "$MANIFEST")
if [ -z "$SIZE" ] || [ "$(stat -c %s "$PAYLOAD")" != "$SIZE" ]; then
  echo "demo: FAILED at step \"reading the embedded manifest\": $MANIFEST does not describe $PAYLOAD" >&2
  exit 1
fi

rm -rf "$OUT"
mkdir -p "$OUT"
# The engine starts with ten equal ranges, two per mirror (ranges k and k + 5).
# A corrupt byte early in each of the first five ranges on one mirror hits
# exactly one of the two it is given, whatever order the pings put it in.
RANGE=$((SIZE / 10))
CORRUPT=$(python3 -c "import sys; r=int(sys.argv[1]); print(', '.join('{\"offset\": %d, \"xor\": 255}' % (k * r + 4096) for k in range(5)))" "$RANGE")
cat >"$OUT/farm.json" <<EOF
{
  "file": "$PAYLOAD",
  "name": "$NAME",
  "max_seconds": 900,
  "mirrors": [
    {"address": "127.0.0.11", "bandwidth_bps": $((3 * MIB)), "corrupt": [$CORRUPT]},
    {"address": "127.0.0.12", "bandwidth_bps": $((4 * MIB))},
    {"address": "127.0.0.13", "bandwidth_bps": $((5 * MIB)), "stall_after_bytes": $((8 * MIB)), "stall_seconds": -1},
    {"address": "127.0.0.14", "bandwidth_bps": $((6 * MIB))},
    {"address": "127.0.0.15", "bandwidth_bps": $((8 * MIB))},
    {"address": "127.0.0.250", "bandwidth_bps": $((10 * MIB))}
  ]
}
EOF

SIM='' STANDIN='' WINE_STARTED=''
cleanup() {
  [ -z "$SIM" ] || kill "$SIM" 2>/dev/null || true
  [ -z "$STANDIN" ] || kill "$STANDIN" 2>/dev/null || true
  # An interrupted run leaves Wine's processes of this prefix behind.
  if [ -n "$WINE_STARTED" ]; then
    WINEPREFIX="$BUILD/wineprefix" wineserver -k >/dev/null 2>&1 || true
  fi
}
trap cleanup EXIT
trap 'echo "demo: interrupted" >&2; exit 130' INT TERM

"$NATIVE/tools/mirrorsim/lumetra-mirrorsim" --config "$OUT/farm.json" --log "$OUT/requests.jsonl" \
  --stats "$OUT/mirror-stats.json" --ignore-stdin >"$OUT/mirrorsim.out" 2>&1 </dev/null &
SIM=$!
sim_answered() { grep -qE '^(READY|ERROR)' "$OUT/mirrorsim.out" 2>/dev/null || ! kill -0 "$SIM" 2>/dev/null; }
if ! wait_until 100 sim_answered || ! grep -q '^READY' "$OUT/mirrorsim.out"; then
  echo "demo: FAILED at step \"starting the mirror farm\" (it needs root for port 80; is another farm running?):" >&2
  cat "$OUT/mirrorsim.out" >&2
  exit 1
fi

python3 tools/standin/lumetra-standin.py --out "$OUT/standin" --no-stdin-watch --max-seconds 900 \
  >"$OUT/standin.out" 2>&1 </dev/null &
STANDIN=$!
standin_answered() { grep -q '^READY' "$OUT/standin.out" 2>/dev/null || ! kill -0 "$STANDIN" 2>/dev/null; }
if ! wait_until 100 standin_answered || ! grep -q '^READY' "$OUT/standin.out"; then
  echo "demo: FAILED at step \"starting the stand-in services on 127.0.0.1:18470\" (is another one running?):" >&2
  tail -n 5 "$OUT/standin.out" >&2
  exit 1
fi
echo "demo: mirrors up on 127.0.0.11-15 (3-8 MiB/s; .13 goes silent after 8 MiB, .11 sends a corrupt byte)" \
  "and the CDN on 127.0.0.250; stand-in services on 127.0.0.1:18470"

# ---- setup.exe under Wine ---------------------------------------------------------
if [ -n "${DISPLAY:-}" ]; then
  echo "demo: setup.exe opens on your display: watch it; the run ends by itself"
fi
WINE_STARTED=1
"$ROOT/tools/with-wine.sh" "$BUILD" "$ROOT/tools/demo.sh" --inside "$BUILD" "$OUT" "$COUNTDOWN" || exit 1
WINE_STARTED=''

# The farm writes its statistics as it stops.
kill "$SIM" "$STANDIN" 2>/dev/null || true
wait "$SIM" "$STANDIN" 2>/dev/null || true
SIM='' STANDIN=''
step "writing the summary" python3 tools/demo-summary.py "$OUT"
