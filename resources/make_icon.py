#!/usr/bin/env python3
"""Draws setup.exe's icon: a rounded blue tile with a white lens ring and a
small sparkle (a picture being made brighter). Writes a Windows .ico with
16, 24, 32 and 48 pixel images (32-bit BMP) and a 256 pixel image (PNG).

Usage: make_icon.py OUTPUT.ico
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "skin"))
import emblem  # noqa: E402  (the emblem and the colours are the skin's)
import palette  # noqa: E402
from raster import Canvas, vertical  # noqa: E402


def render(size):
    """Rows of (r, g, b, a) from top to bottom: the emblem's tile filled with
    the product's gradient, its marks on top, transparent around the tile."""
    half = size / 2
    tile = emblem.tile(half, half, half)
    canvas = Canvas(size, size, (0, 0, 0))
    canvas.fill_all(vertical(palette.BRAND_TOP, palette.BRAND_BOTTOM, 0, size))
    canvas.draw(emblem.marks(half, half, half), palette.MARK)
    rows = []
    for py, colours in enumerate(canvas.rgb()):
        row = []
        for px, colour in enumerate(colours):
            alpha = max(0.0, min(1.0, 0.5 - tile.sdf(px + 0.5, py + 0.5)))
            row.append(colour + (int(round(255 * alpha)),) if alpha > 0 else (0, 0, 0, 0))
        rows.append(row)
    return rows


def bmp_image(size):
    rows = render(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def png_image(size):
    rows = render(size)
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    images = [(s, bmp_image(s)) for s in (16, 24, 32, 48)] + [(256, png_image(256))]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        dim = 0 if size == 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, data in images)
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
