"""A small anti-aliased rasteriser for the skin, in pure Python. Shapes are
signed-distance functions in design pixels (negative inside), so one drawing
renders at any scale (the 144-DPI variants are the same drawings at 1.5x) and
edges get one pixel of smooth coverage without supersampling.
"""
import math
import struct
import zlib


class Shape:
    """A signed-distance function with a bounding box (x0, y0, x1, y1)."""

    def __init__(self, sdf, box):
        self.sdf = sdf
        self.box = box

    def __or__(self, other):
        a, b = self.sdf, other.sdf
        return Shape(lambda x, y: min(a(x, y), b(x, y)),
                     (min(self.box[0], other.box[0]), min(self.box[1], other.box[1]),
                      max(self.box[2], other.box[2]), max(self.box[3], other.box[3])))

    def __sub__(self, other):
        a, b = self.sdf, other.sdf
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.box)

    def __and__(self, other):
        a, b = self.sdf, other.sdf
        return Shape(lambda x, y: max(a(x, y), b(x, y)), self.box)


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ring(cx, cy, inner, outer):
    return Shape(lambda x, y: max(math.hypot(x - cx, y - cy) - outer, inner - math.hypot(x - cx, y - cy)),
                 (cx - outer, cy - outer, cx + outer, cy + outer))


def round_rect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return Shape(sdf, (x0, y0, x1, y1))


def rect(x0, y0, x1, y1):
    return round_rect(x0, y0, x1, y1, 0.0)


def segment(ax, ay, bx, by, width):
    """A stroke from a to b with round ends."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9
    half = width / 2

    def sdf(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - half
    return Shape(sdf, (min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half, max(ay, by) + half))


def union(shapes):
    shapes = list(shapes)
    sdfs = [s.sdf for s in shapes]
    box = (min(s.box[0] for s in shapes), min(s.box[1] for s in shapes),
           max(s.box[2] for s in shapes), max(s.box[3] for s in shapes))
    return Shape(lambda x, y: min(f(x, y) for f in sdfs), box)


def polyline(points, width):
    return union(segment(a[0], a[1], b[0], b[1], width) for a, b in zip(points, points[1:]))


def arc_points(cx, cy, r, start, end, steps=24):
    """Points along a circle from angle `start` to `end` (degrees, 0 = right,
    90 = up, as on paper; y grows downwards on the canvas)."""
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
             cy - r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def polygon(points):
    """A closed polygon (any winding), exact distance to its edges."""
    edges = list(zip(points, points[1:] + points[:1]))

    def sdf(x, y):
        best = float("inf")
        inside = False
        for (ax, ay), (bx, by) in edges:
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey or 1e-9)))
            best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey or 1e-9):
                inside = not inside
        return -best if inside else best
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return Shape(sdf, (min(xs), min(ys), max(xs), max(ys)))


def sparkle(cx, cy, r, waist=0.28):
    """A four-pointed star: tips `r` out, the waist between them `waist` x r."""
    points = []
    for i in range(8):
        angle = math.radians(90 - 45 * i)
        d = r if i % 2 == 0 else r * waist
        points.append((cx + d * math.cos(angle), cy - d * math.sin(angle)))
    return polygon(points)


def vertical(top, bottom, y0, y1):
    """A paint running from `top` at y0 to `bottom` at y1."""
    span = (y1 - y0) or 1

    def paint(x, y):
        t = max(0.0, min(1.0, (y - y0) / span))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3))
    return paint


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


class Canvas:
    """RGB pixels (floats 0..255), drawn in design pixels at `scale`."""

    def __init__(self, width, height, background, scale=1.0):
        self.scale = scale
        self.width = int(width * scale)     # integer arithmetic as the program scales: 17 x 1.5 -> 25
        self.height = int(height * scale)
        self.pixels = [list(background) for _ in range(self.width * self.height)]

    def fill_all(self, paint):
        s = self.scale
        for py in range(self.height):
            for px in range(self.width):
                self.pixels[py * self.width + px] = list(paint((px + 0.5) / s, (py + 0.5) / s))

    def draw(self, shape, paint, opacity=1.0):
        """Covers the shape with `paint` (a colour or a function of the design point)."""
        s = self.scale
        x0 = max(int(math.floor(shape.box[0] * s)) - 1, 0)
        y0 = max(int(math.floor(shape.box[1] * s)) - 1, 0)
        x1 = min(int(math.ceil(shape.box[2] * s)) + 1, self.width)
        y1 = min(int(math.ceil(shape.box[3] * s)) + 1, self.height)
        solid = None if callable(paint) else paint
        for py in range(y0, y1):
            y = (py + 0.5) / s
            for px in range(x0, x1):
                x = (px + 0.5) / s
                coverage = 0.5 - shape.sdf(x, y) * s
                if coverage <= 0:
                    continue
                alpha = min(coverage, 1.0) * opacity
                colour = solid if solid is not None else paint(x, y)
                pixel = self.pixels[py * self.width + px]
                for i in range(3):
                    pixel[i] += (colour[i] - pixel[i]) * alpha

    def coverage_mask(self, shape):
        """Per pixel: whether the shape touches it at all (for tests of alignment)."""
        s = self.scale
        return [[0.5 - shape.sdf((px + 0.5) / s, (py + 0.5) / s) * s > 0 for px in range(self.width)]
                for py in range(self.height)]

    def crop(self, x, y, width, height):
        """A new canvas with the pixels of (x, y, width, height), in design pixels."""
        s = self.scale
        out = Canvas(width, height, (0, 0, 0), s)
        ox, oy = int(x * s), int(y * s)
        for py in range(out.height):
            for px in range(out.width):
                out.pixels[py * out.width + px] = list(self.pixels[(oy + py) * self.width + ox + px])
        return out

    def copy(self):
        out = Canvas(0, 0, (0, 0, 0), self.scale)
        out.width, out.height = self.width, self.height
        out.pixels = [list(p) for p in self.pixels]
        return out

    def map(self, function):
        """Replaces every pixel by function(pixel)."""
        for i, pixel in enumerate(self.pixels):
            self.pixels[i] = list(function(tuple(pixel)))

    def rgb(self):
        """Rows of (r, g, b) byte tuples, top to bottom."""
        return [[tuple(int(round(max(0.0, min(255.0, c)))) for c in self.pixels[py * self.width + px])
                 for px in range(self.width)] for py in range(self.height)]

    def bmp(self):
        """A 24-bit Windows bitmap file (rows bottom up, padded to four bytes)."""
        stride = (self.width * 3 + 3) & ~3
        body = bytearray()
        for row in reversed(self.rgb()):
            line = bytearray()
            for r, g, b in row:
                line += bytes((b, g, r))
            body += line + bytes(stride - len(line))
        header = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
        return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(body), 0, 0, 14 + len(header)) + header + bytes(body)

    def packed(self):
        """The picture as setup.exe stores it: "SKZ1", width and height (32-bit
        little-endian), then the zlib stream of the pixels as the program
        holds them (0x00RRGGBB little-endian, rows top down), so that the
        decoder inflates straight into its pixel buffer."""
        body = bytearray()
        for row in self.rgb():
            for r, g, b in row:
                body += bytes((b, g, r, 0))
        return b"SKZ1" + struct.pack("<II", self.width, self.height) + zlib.compress(bytes(body), 9)
