#!/bin/sh
# make demo: the product's main job against local stand-ins.
#  1. A farm of local mirrors (lumetra-mirrorsim) serves a generated 64 MiB
#     payload from five regular mirrors on 127.0.0.11-15 and the CDN mirror on
#     127.0.0.250, each capped in bandwidth; one mirror goes silent after a
#     quarter of its share and one sends a corrupt byte at offset 5,000,000.
#  2. The Windows download engine (lumetra-fetch.exe, the installer's own
#     engine) runs under Wine: it pings and probes the mirrors, downloads in
#     ranges, moves the stalled range, repairs the bad segment and verifies
#     the file against the manifest's MD5 digests.
#  3. setup.exe opens its window under Wine: on the current display when there
#     is one (close it to finish), otherwise on Xvfb with a screenshot saved
#     to build/demo/setup-window.png.
# Overrides: LUMETRA_DEMO_PRESET (win32 or win64; by default win32 where this
# machine runs 32-bit code), LUMETRA_DEMO_BUILD (its build tree),
# LUMETRA_DEMO_OUT (output folder, default build/demo), JOBS.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

WINDOW_TITLE="Lumetra PC"   # the setup window's caption starts with it
WAIT_STEPS=300              # x 0.1 s: at most 30 s for the window, and for the exit

# wait_until STEPS COMMAND...: runs COMMAND every 0.1 s until it succeeds;
# fails after STEPS tries.
wait_until() {
  steps=$1; shift
  until "$@"; do
    steps=$((steps - 1))
    [ "$steps" -gt 0 ] || return 1
    sleep 0.1
  done
}

# ---- inside tools/with-wine.sh: the prefix is warm, DISPLAY is set --------
if [ "${1:-}" = "--inside" ]; then
  MODE=$2 BUILD=$3 OUT=$4

  echo "demo: downloading with the installer's engine (lumetra-fetch.exe under Wine)"
  if "$WINE" "$BUILD/tools/fetch/lumetra-fetch.exe" "$OUT/manifest.xml" "$OUT/LumetraPC_full.exe" \
       --log "$OUT/engine.log" --verify; then
    echo "demo: the payload arrived complete and verified: $OUT/LumetraPC_full.exe"
    grep -a "RepairData" "$OUT/engine.log" | sed 's/^/demo:   /' || true
  else
    echo "demo: the download failed; see $OUT/engine.log" >&2
  fi

  EXE="$BUILD/setup.exe"
  if [ "$MODE" = interactive ]; then
    echo "demo: close the setup window to finish"
    "$WINE" "$EXE"
    exit 0
  fi

  window_shown() { xwininfo -root -tree 2>/dev/null | grep -q "\"$WINDOW_TITLE"; }
  setup_ended() { ! kill -0 "$pid" 2>/dev/null; }

  # Closing asks "quit?" first; with nobody at the screen the seam answers yes.
  LUMETRA_SEAM_ANSWER_QUIT=first "$WINE" "$EXE" &
  pid=$!
  if ! wait_until "$WAIT_STEPS" window_shown; then
    echo "demo: no setup window within 30 s" >&2
    "$WINE" taskkill /f /im setup.exe >/dev/null 2>&1 || true
    exit 1
  fi
  sleep 1  # let the window paint
  import -window root "$OUT/setup-window.png"
  echo "demo: screenshot $OUT/setup-window.png"

  "$WINE" taskkill /im setup.exe >/dev/null 2>&1 || true   # WM_CLOSE to its windows
  if ! wait_until "$WAIT_STEPS" setup_ended; then
    echo "demo: setup.exe did not close; ending it" >&2
    "$WINE" taskkill /f /im setup.exe >/dev/null 2>&1 || true
  fi
  wait "$pid" 2>/dev/null || true
  exit 0
fi

# ---- build ------------------------------------------------------------------
# step NAME COMMAND...: runs one step; a failure names the step.
step() {
  name=$1; shift
  if ! "$@"; then
    echo "demo: $name failed" >&2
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
    echo "demo: this machine cannot execute 32-bit x86 code: the engine and the window run from the 64-bit build"
  fi
fi
BUILD=${LUMETRA_DEMO_BUILD:-build/$PRESET}
OUT=${LUMETRA_DEMO_OUT:-build/demo}
JOBS=${JOBS:-2}
case $BUILD in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
case $OUT in /*) ;; *) OUT="$ROOT/$OUT" ;; esac
NATIVE="$ROOT/build/native"

step "configuring the native tools" cmake --preset native >/dev/null
step "building the native tools" cmake --build "$NATIVE" --target lumetra-mirrorsim lumetra-manifest -j "$JOBS"
step "configuring $PRESET" cmake --preset "$PRESET" -B "$BUILD" >/dev/null
step "building setup.exe and lumetra-fetch.exe ($PRESET)" cmake --build "$BUILD" --target setup lumetra-fetch -j "$JOBS"

# ---- the mirrors -------------------------------------------------------------
mkdir -p "$OUT"
rm -f "$OUT/LumetraPC_full.exe" "$OUT/engine.log" "$OUT/requests.jsonl"
PAYLOAD="$OUT/payload.bin"
if [ ! -f "$PAYLOAD" ]; then
  python3 -c "import random,sys; r=random.Random(20261213); sys.stdout.buffer.write(r.randbytes(64*1048576))" >"$PAYLOAD"
fi
NAME=lumetra/LumetraPC_full.exe
"$NATIVE/tools/fetch/lumetra-manifest" "$PAYLOAD" "$NAME" \
  http://127.0.0.11 http://127.0.0.12 http://127.0.0.13 http://127.0.0.14 http://127.0.0.15 \
  http://127.0.0.250 -o "$OUT/manifest.xml"

MIB=1048576
cat >"$OUT/farm.json" <<EOF
{
  "file": "$PAYLOAD",
  "name": "$NAME",
  "max_seconds": 600,
  "mirrors": [
    {"address": "127.0.0.11", "bandwidth_bps": $((3 * MIB)), "corrupt": [{"offset": 5000000, "xor": 255}]},
    {"address": "127.0.0.12", "bandwidth_bps": $((4 * MIB))},
    {"address": "127.0.0.13", "bandwidth_bps": $((5 * MIB)), "stall_after_bytes": $((4 * MIB)), "stall_seconds": -1},
    {"address": "127.0.0.14", "bandwidth_bps": $((6 * MIB))},
    {"address": "127.0.0.15", "bandwidth_bps": $((8 * MIB))},
    {"address": "127.0.0.250", "bandwidth_bps": $((10 * MIB))}
  ]
}
EOF

SIM_OUT="$OUT/mirrorsim.out"
"$NATIVE/tools/mirrorsim/lumetra-mirrorsim" --config "$OUT/farm.json" --log "$OUT/requests.jsonl" \
  --ignore-stdin >"$SIM_OUT" 2>&1 </dev/null &
SIM=$!
trap 'kill $SIM 2>/dev/null || true' EXIT INT TERM
sim_answered() { grep -qE '^(READY|ERROR)' "$SIM_OUT" 2>/dev/null; }
if ! wait_until 100 sim_answered || ! grep -q '^READY' "$SIM_OUT"; then
  echo "demo: the mirror farm did not start:" >&2
  cat "$SIM_OUT" >&2
  exit 1
fi
echo "demo: mirrors up on 127.0.0.11-15 (3-8 MiB/s, one stalls, one corrupts a byte) and the CDN on 127.0.0.250"

# ---- run inside the prefix -----------------------------------------------------
if [ -n "${DISPLAY:-}" ]; then MODE=interactive; else MODE=screenshot; fi
step "running under Wine" "$ROOT/tools/with-wine.sh" "$BUILD" "$ROOT/tools/demo.sh" --inside "$MODE" "$BUILD" "$OUT"
echo "demo: mirror requests logged in $OUT/requests.jsonl"
