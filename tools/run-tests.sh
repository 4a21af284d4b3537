#!/bin/sh
# make test: builds and runs every suite. Native (plain, AddressSanitizer with
# UBSan, ThreadSanitizer) and the win32 build under Wine.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
JOBS=${JOBS:-$(nproc)}

run_native() {
  preset=$1
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$JOBS"
  ctest --preset "$preset" -j "$JOBS"
}

run_native native
run_native native-asan
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" run_native native-tsan

echo "== win32 (Wine)"
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$JOBS"
tools/with-wine.sh build/win32 ctest --preset win32 -j "$JOBS"
echo "make test: all suites passed"
