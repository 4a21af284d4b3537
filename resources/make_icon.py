#!/usr/bin/env python3
"""Draws setup.exe's icon: a rounded blue tile with a white lens ring and a
small sparkle (a picture being made brighter). Writes a Windows .ico with
16, 24, 32 and 48 pixel images (32-bit BMP) and a 256 pixel image (PNG).

Usage: make_icon.py OUTPUT.ico
"""
import struct
import sys
import zlib

TOP = (63, 160, 255)      # gradient colours of the product's skin
BOTTOM = (27, 137, 244)
SAMPLES = 4               # supersampling per axis for smooth edges


def tile(x, y):
    """Inside the rounded square (coordinates -1..1)."""
    r = 0.24
    ax, ay = abs(x) - (0.94 - r), abs(y) - (0.94 - r)
    if ax <= 0 or ay <= 0:
        return abs(x) <= 0.94 and abs(y) <= 0.94
    return ax * ax + ay * ay <= r * r


def mark(x, y):
    """White parts: a lens ring and a four-pointed sparkle at the upper right."""
    cx, cy = x + 0.08, y - 0.08
    d2 = cx * cx + cy * cy
    if 0.34 ** 2 <= d2 <= 0.50 ** 2:
        return True
    if d2 <= 0.13 ** 2:
        return True
    sx, sy = abs(x - 0.50), abs(y + 0.50)
    return sx ** 0.5 + sy ** 0.5 <= 0.26 ** 0.5


def render(size):
    """Rows of (r, g, b, a) from top to bottom."""
    rows = []
    step = 2.0 / size
    for py in range(size):
        row = []
        for px in range(size):
            inside = white = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = -1 + (px + (sx + 0.5) / SAMPLES) * step
                    y = -1 + (py + (sy + 0.5) / SAMPLES) * step
                    if tile(x, y):
                        inside += 1
                        if mark(x, y):
                            white += 1
            n = SAMPLES * SAMPLES
            if inside == 0:
                row.append((0, 0, 0, 0))
                continue
            t = py / max(size - 1, 1)
            base = [TOP[i] + (BOTTOM[i] - TOP[i]) * t for i in range(3)]
            w = white / inside
            colour = tuple(int(round(base[i] * (1 - w) + 255 * w)) for i in range(3))
            row.append(colour + (int(round(255 * inside / n)),))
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
