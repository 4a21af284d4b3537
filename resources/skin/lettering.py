"""The word mark's letters as strokes, so the logos need no font: each glyph is
a list of polylines in em units (x to the right, y upwards from the baseline,
x-height 1, capitals 1.4) and an advance width. Rendered as round-ended
strokes of any width.
"""
from raster import arc_points, polyline, union

X = 1.0     # x-height
CAP = 1.4   # capital height


def _arc(cx, cy, r, start, end, steps=16):
    # arc_points works in canvas coordinates (y down); glyphs are y up, so flip the centre back later.
    return [(x, 2 * cy - y) for x, y in arc_points(cx, cy, r, start, end, steps)]


GLYPHS = {
    "L": (0.78, [[(0, CAP), (0, 0), (0.72, 0)]]),
    "u": (0.78, [[(0, X), (0, 0.36)] + _arc(0.36, 0.36, 0.36, 180, 360)[1:] + [(0.72, X)], [(0.72, X), (0.72, 0)]]),
    "m": (1.26, [[(0, X), (0, 0)],
                 [(0, 0.66)] + _arc(0.3, 0.66, 0.3, 180, 0)[1:] + [(0.6, 0)],
                 [(0.6, 0.66)] + _arc(0.9, 0.66, 0.3, 180, 0)[1:] + [(1.2, 0)]]),
    "e": (0.84, [[(0.04, 0.5), (0.8, 0.5)] + _arc(0.42, 0.5, 0.4, 0, 320, 28)[1:]]),
    "t": (0.6, [[(0.22, 1.3), (0.22, 0.22)] + _arc(0.44, 0.22, 0.22, 180, 290, 8)[1:], [(0, X), (0.52, X)]]),
    "r": (0.56, [[(0, X), (0, 0)], [(0, 0.6)] + _arc(0.36, 0.6, 0.36, 180, 75, 10)[1:]]),
    "a": (0.86, [_arc(0.4, 0.5, 0.4, 0, 360, 28), [(0.8, X), (0.8, 0)]]),
    "P": (0.84, [[(0, 0), (0, CAP), (0.42, CAP)] + _arc(0.42, 1.04, 0.36, 90, -90, 14)[1:] + [(0, 0.68)]]),
    "C": (1.0, [_arc(0.72, 0.7, 0.7, 50, 310, 28)]),
    " ": (0.45, []),
}

SPACING = 0.26  # between letters, in em units


def text_width(text):
    return sum(GLYPHS[c][0] for c in text) + SPACING * (len(text) - 1)


def word(text, x, baseline, size, stroke):
    """The strokes of `text` starting at (x, baseline), `size` design pixels per
    x-height unit, as one shape."""
    strokes = []
    for c in text:
        advance, lines = GLYPHS[c]
        for line in lines:
            strokes.append(polyline([(x + px * size, baseline - py * size) for px, py in line], stroke))
        x += (advance + SPACING) * size
    return union(strokes)
