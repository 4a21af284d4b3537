#!/usr/bin/env python3
"""Pads the stand-in full installer to the size of the real one.

Usage: pad_payload.py INPUT OUTPUT SIZE

Copies INPUT and appends pseudo-random bytes (a fixed seed, so the same input
gives the same payload every build) until OUTPUT is SIZE bytes long. A program
file ignores data after its last section, so the padded file still runs.
"""
import os
import random
import sys

CHUNK = 16 * 1048576
SEED = 20261213


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    source, target, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with open(source, "rb") as f:
        data = f.read()
    if len(data) > size:
        print(f"pad_payload: {source} ({len(data)} bytes) is larger than {size} bytes", file=sys.stderr)
        return 1
    rng = random.Random(SEED)
    with open(target + ".part", "wb") as out:
        out.write(data)
        left = size - len(data)
        while left > 0:
            n = min(CHUNK, left)
            out.write(rng.randbytes(n))
            left -= n
    os.replace(target + ".part", target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
