#!/bin/sh
# make bench: builds a native Release tree (build/bench) with the mirror
# simulator, lumetra-fetch, lumetra-manifest and the MD5 benchmark, then runs
# the download scenarios of bench/mirrorbench.py and writes bench/RESULTS.md.
# Needs root (the simulated mirrors listen on port 80 of 127.x addresses),
# aria2c and curl (both installed by the bootstrap). Extra arguments go to the
# driver, e.g. tools/bench.sh --runs 1 --scenarios 1,4.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
cmake --preset native -B build/bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench -j 2 --target lumetra-mirrorsim lumetra-fetch lumetra-manifest md5_bench
exec /usr/bin/python3 bench/mirrorbench.py --build build/bench --out bench/RESULTS.md "$@"
