#!/bin/sh
# Times setup.exe's first paint under Wine (bench/firstpaint): the setup.exe
# of a Windows test build and any others given, e.g. one built from another
# commit, taking turns. The settled pictures land in BUILD_DIR/artifacts/ui.
# Usage: first-paint.sh BUILD_DIR RUNS [OTHER_SETUP.EXE ...]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "$1" && pwd) RUNS=$2
shift 2
winpath() { printf 'Z:%s' "$(realpath "$1")" | tr / '\\'; }
set -- "$(winpath "$BUILD/setup.exe")" $(for exe in "$@"; do winpath "$exe"; echo; done)
exec "$ROOT/tools/with-wine.sh" "$BUILD" "$ROOT/tools/wine-run.sh" --prefix "$BUILD/wineprefix" \
  "$BUILD/bench/firstpaint/first_paint_bench.exe" "$RUNS" "$@"
