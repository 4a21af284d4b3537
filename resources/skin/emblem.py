"""The product's emblem, shared by the icon, the logos and the product
picture: a rounded tile with a lens ring, its centre dot and a four-pointed
sparkle at the upper right (a picture being made brighter). Geometry in unit
coordinates (-1..1 across the tile, y downwards); change the emblem here.
"""
from raster import circle, ring, round_rect, sparkle, union

TILE_HALF = 0.94        # the tile's half width
TILE_CORNER = 0.24      # its corner radius
LENS = (-0.08, 0.08)    # the lens's centre
LENS_INNER = 0.34
LENS_OUTER = 0.50
LENS_DOT = 0.13
SPARKLE = (0.50, -0.50)
SPARKLE_SIZE = 0.26
SPARKLE_WAIST = 0.35


def tile(cx, cy, half):
    """The tile of an emblem centred at (cx, cy), `half` design pixels per unit."""
    h = TILE_HALF * half
    return round_rect(cx - h, cy - h, cx + h, cy + h, TILE_CORNER * half)


def marks(cx, cy, half):
    """The light marks on the tile: lens ring, dot and sparkle."""
    lx, ly = cx + LENS[0] * half, cy + LENS[1] * half
    return union([
        ring(lx, ly, LENS_INNER * half, LENS_OUTER * half),
        circle(lx, ly, LENS_DOT * half),
        sparkle(cx + SPARKLE[0] * half, cy + SPARKLE[1] * half, SPARKLE_SIZE * half, SPARKLE_WAIST),
    ])
