#!/bin/sh
# make test: builds and runs every suite. Native under AddressSanitizer with
# UBSan and under ThreadSanitizer (every native test runs in both; the plain
# native tree is the demo's and the developer's quick one), and the Windows
# suites under Wine: in the product's own bitness (win32) where this machine
# can execute 32-bit x86 code, from the 64-bit build (win64) where it cannot.
# LUMETRA_WINDOWS_SUITES=win32|win64 forces either. Where the suites run on
# win64, the whole 32-bit tree is still built and its setup.exe's kind checked. Last,
# the release setup.exe is built and must stay within its size.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
JOBS=${JOBS:-$(nproc)}

# step NAME COMMAND...: runs one step and says how long it took; a failure names the step.
step() {
  name=$1; shift
  started=$(date +%s)
  if ! "$@"; then
    echo "make test: $name failed after $(($(date +%s) - started)) s" >&2
    exit 1
  fi
  echo "make test: $name took $(($(date +%s) - started)) s"
}

run_native() {
  preset=$1
  echo "== $preset"
  step "configuring $preset" cmake --preset "$preset" >/dev/null
  step "building $preset" cmake --build --preset "$preset" -j "$JOBS"
  step "the $preset suites" ctest --preset "$preset" -j "$JOBS"
}

SUITES=${LUMETRA_WINDOWS_SUITES:-}
case $SUITES in
  win32 | win64) WHY="forced by LUMETRA_WINDOWS_SUITES" ;;
  "")
    if tools/can-run-x86-32.sh; then
      SUITES=win32 WHY="this machine executes 32-bit x86 code"
    else
      SUITES=win64 WHY="this machine cannot execute 32-bit x86 code"
    fi ;;
  *) echo "make test: LUMETRA_WINDOWS_SUITES must be win32 or win64, not '$SUITES'" >&2; exit 2 ;;
esac
echo "Windows suites: $SUITES ($WHY)"

# Folders are layers: no source includes a header of a layer above its own.
step "checking the layers" python3 tools/check-layers.py src

run_native native-asan
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" run_native native-tsan

# One build of the tools for this machine (the mirror farm, the manifest
# writer) serves both Windows trees.
HOST_TOOLS="-DLUMETRA_HOST_TOOLS_DIR=$ROOT/build/host-tools"
echo "== $SUITES (Wine)"
step "configuring $SUITES" cmake --preset "$SUITES" "$HOST_TOOLS" >/dev/null
step "building $SUITES" cmake --build --preset "$SUITES" -j "$JOBS"
step "the $SUITES suites under Wine" tools/with-wine.sh "build/$SUITES" ctest --preset "$SUITES" -j "$JOBS"

if [ "$SUITES" = win64 ]; then
  # The suites cannot run here, but every program of the 32-bit tree must
  # still compile (warnings are errors, and a 32-bit size_t warns where a
  # 64-bit one does not): the tests' 32-bit expectations (registry views,
  # pointer sizes, the PE header) are built here and run on machines that can.
  echo "== win32 (built and checked, not run)"
  step "configuring win32" cmake --preset win32 "$HOST_TOOLS" >/dev/null
  step "building the 32-bit tree" cmake --build --preset win32 -j "$JOBS"
  step "checking the 32-bit setup.exe" tools/check-setup-exe.sh build/win32/setup.exe 32
fi
# The setup.exe a user downloads: the win32-release build with the production
# settings. It needs the vendor's download manifests; placeholders of the same
# size, written into a build tree of its own (never the real release tree),
# stand in for them. It carries no test seam and stays within 1.5 MiB.
echo "== win32-release (setup.exe built, checked for test seams and measured)"
RELEASE_TREE=build/win32-release-size
mkdir -p "$RELEASE_TREE"
step "writing placeholder manifests" tools/placeholder-manifest.sh "$RELEASE_TREE/placeholder-manifest.xml"
step "configuring win32-release" cmake --preset win32-release -B "$RELEASE_TREE" \
  -DLUMETRA_MANIFEST_X86="$ROOT/$RELEASE_TREE/placeholder-manifest.xml" \
  -DLUMETRA_MANIFEST_X64="$ROOT/$RELEASE_TREE/placeholder-manifest.xml" >/dev/null
step "building the release setup.exe" cmake --build "$RELEASE_TREE" -j "$JOBS" --target setup
step "checking the release setup.exe for test seams" tools/check-no-seams.sh "$RELEASE_TREE/setup.exe"
SETUP_MAX_BYTES=${SETUP_MAX_BYTES:-1572864}
step "checking the release setup.exe (at most $SETUP_MAX_BYTES bytes)" \
  tools/check-setup-exe.sh "$RELEASE_TREE/setup.exe" 32 "$SETUP_MAX_BYTES"
echo "make test: all suites passed"
