#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer.

The layers, lowest first: system, config, localisation, download, statistics,
controller, ui, startup. A folder may include its own headers and those of the
layers below it; the UI kit (ui/kit) is below the controller, which never draws.
"""
import pathlib
import re
import sys

LAYERS = ["system", "config", "localisation", "download", "statistics", "ui/kit", "controller", "ui/setup", "startup"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(path: str):
    """The index of the layer a path under src/ belongs to, or None."""
    for index in range(len(LAYERS) - 1, -1, -1):
        if path == LAYERS[index] or path.startswith(LAYERS[index] + "/"):
            return index
    return None


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    upward = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        own = layer_of(file.relative_to(src).as_posix())
        if own is None:
            continue
        for header in INCLUDE.findall(file.read_text(encoding="utf-8")):
            target = layer_of(header)
            if target is not None and target > own:
                upward.append(f"{file.relative_to(src)}: includes {header} ({LAYERS[target]} is above {LAYERS[own]})")
    for line in upward:
        print(line)
    if upward:
        print(f"check-layers: {len(upward)} include(s) run back up the layers", file=sys.stderr)
        return 1
    print("check-layers: no include runs back up the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
