"""The skin's pictures: one drawing per bitmap named in SkinBitmaps.h, in the
product's colours (palette.py). Sizes are the places the program draws them
in, in design pixels at 96 DPI; the message box's pieces are also drawn at
144 DPI (HIGH_DPI). Shapes and their geometry are set here; colours only in
palette.py.
"""
import functools

import emblem
import lettering
from palette import (ANIMATION_KEY, ARROW, ARROW_HOVER, BOTTOM_BAND, BOX_BODY, BOX_TITLE, BRAND_BOTTOM,
                     BRAND_DEEP, BRAND_PALE, BRAND_TOP, BUTTON_HOVER, BUTTON_PRESSED, CLOSE_HOVER,
                     CLOSE_PRESSED, DONE_BADGE, FAILED_TINT, INK, INK_SOFT, MARK, PANEL, RING_TRACK, WINDOW)
from raster import Canvas, circle, mix, polygon, polyline, rect, ring, round_rect, segment, sparkle, vertical

# The setup window and where its pieces sit (the program's layout).
WINDOW_SIZE = (622, 405)
CLOSE_PLACE = (600, 0)       # the close button's top-left in the window
MINIMISE_PLACE = (580, 0)
BAND_TOP = 338               # the bottom band starts here; the program paints it

# The product picture: an emblem disc inside a progress ring. The ring (183)
# and its empty track (190) are the same annulus, so the two pictures differ
# only there and the program can reveal the ring piece by piece.
PICTURE = 311
PICTURE_CENTRE = PICTURE / 2
RING_INNER, RING_OUTER = 141.0, 152.0
DISC_RADIUS = 126.0
DISC_EMBLEM_UNIT = 104.0     # emblem units inside the disc

# The finish background's badge, centred on the product picture's place.
FINISH_BADGE = (311.0, 179.0)


def _glyph_x(canvas, cx, cy, arm, stroke, colour):
    canvas.draw(segment(cx - arm, cy - arm, cx + arm, cy + arm, stroke), colour)
    canvas.draw(segment(cx - arm, cy + arm, cx + arm, cy - arm, stroke), colour)


def _glyph_dash(canvas, cx, cy, half, stroke, colour):
    canvas.draw(segment(cx - half, cy, cx + half, cy, stroke), colour)


def _brand(top=0.0, bottom=1.0):
    return vertical(BRAND_TOP, BRAND_BOTTOM, top, bottom)


# ---------------------------------------------------------------- backgrounds

def welcome_background(scale):
    return Canvas(*WINDOW_SIZE, WINDOW, scale)


def finish_background(scale):
    return _finish_background(scale).copy()


@functools.lru_cache(maxsize=None)
def _finish_background(scale):  # the logos and window buttons of the finish page are cut from it
    c = Canvas(*WINDOW_SIZE, WINDOW, scale)
    c.fill_all(_brand(0, BAND_TOP))
    bx, by = FINISH_BADGE
    c.draw(circle(bx, by, 150), MARK, 0.10)
    c.draw(circle(bx, by, 108), MARK, 0.08)
    c.draw(ring(bx, by, 62, 70), MARK)
    c.draw(polyline([(bx - 30, by + 2), (bx - 9, by + 23), (bx + 32, by - 21)], 10), MARK)
    for x, y, r in ((226, 92, 14), (408, 118, 10), (394, 252, 8), (190, 236, 6)):
        c.draw(sparkle(x, y, r), MARK, 0.9)
    return c


# ---------------------------------------------------------------- product pictures

def _product(scale, track):
    c = Canvas(PICTURE, PICTURE, WINDOW, scale)
    m = PICTURE_CENTRE
    c.draw(circle(m, m, DISC_RADIUS), _brand(m - DISC_RADIUS, m + DISC_RADIUS))
    c.draw(emblem.marks(m, m, DISC_EMBLEM_UNIT), MARK)
    if track is not None:
        c.draw(ring(m, m, RING_INNER, RING_OUTER), track)
    return c


def product_picture(scale):
    return _product(scale, RING_TRACK)


def product_picture_ring(scale):
    return _product(scale, _brand(PICTURE_CENTRE - RING_OUTER, PICTURE_CENTRE + RING_OUTER))


def product_picture_plain(scale):
    # Drawn by the installation animation without its pure white pixels: the
    # background is pure white, the emblem's light marks are not (MARK).
    return _product(scale, None)


def product_picture_failed(scale):
    c = _product(scale, RING_TRACK)

    def grey(p):
        luma = 0.30 * p[0] + 0.59 * p[1] + 0.11 * p[2]
        return mix((luma, luma, luma), FAILED_TINT, 0.45) if luma < 254.5 else p
    c.map(grey)
    return c


def installed_picture(scale):
    # Drawn 50 pixels right of the product picture's place without the pixels
    # of ANIMATION_KEY; the badge sits where the product picture's centre is.
    c = Canvas(255, 255, ANIMATION_KEY, scale)
    cx, cy = 105.0, 155.0
    c.draw(ring(cx, cy, 80, 90), DONE_BADGE)
    c.draw(polyline([(cx - 43, cy + 2), (cx - 12, cy + 33), (cx + 45, cy - 29)], 14), DONE_BADGE)
    return c


def dot(scale):
    c = Canvas(9, 9, WINDOW, scale)
    c.draw(circle(4.5, 4.5, 3.5), BRAND_TOP)
    return c


# ---------------------------------------------------------------- logos

def _logo(scale, background, text, tile_colour, mark_colour, text_colour):
    c = background(scale)
    half, size = (14.0, 10.5) if text == "Lumetra" else (12.5, 8.2)
    cx, cy = 7 + emblem.TILE_HALF * half, 22.0
    c.draw(emblem.tile(cx, cy, half), tile_colour)
    c.draw(emblem.marks(cx, cy, half), mark_colour)
    left = cx + emblem.TILE_HALF * half + 7
    c.draw(lettering.word(text, left, 22 + size * 0.5 + 1.5, size, 2.3 if size > 9 else 1.9), text_colour)
    return c


def _on_white(width, height):
    return lambda scale: Canvas(width, height, WINDOW, scale)


def _on_finish(x, y, width, height):
    return lambda scale: finish_background(scale).crop(x, y, width, height)


def logo(scale):
    return _logo(scale, _on_white(129, 44), "Lumetra", _brand(8, 36), MARK, BRAND_BOTTOM)


def logo_finish(scale):
    return _logo(scale, _on_finish(0, 0, 129, 44), "Lumetra", MARK, BRAND_BOTTOM, MARK)


def logo_alt(scale):
    return _logo(scale, _on_white(129, 44), "Lumetra PC", _brand(8, 36), MARK, BRAND_BOTTOM)


def logo_alt_finish(scale):
    return _logo(scale, _on_finish(0, 0, 129, 44), "Lumetra PC", MARK, BRAND_BOTTOM, MARK)


# ---------------------------------------------------------------- window buttons (17 x 21)

def _window_button(scale, background, fill, overlay, glyph, colour):
    c = background(scale)
    if fill is not None:
        c.draw(rect(0, 0, 17, 21), fill, overlay)
    if glyph == "x":
        _glyph_x(c, 8.5, 10.5, 3.6, 1.5, colour)
    else:
        _glyph_dash(c, 8.5, 11.5, 4.0, 1.5, colour)
    return c


def close_normal(scale):
    return _window_button(scale, _on_white(17, 21), None, 1, "x", INK)


def close_hover(scale):  # shared by the welcome and the finish page: covers its whole place
    return _window_button(scale, _on_white(17, 21), CLOSE_HOVER, 1, "x", MARK)


def close_pressed(scale):
    return _window_button(scale, _on_white(17, 21), CLOSE_PRESSED, 1, "x", MARK)


def close_finish(scale):
    return _window_button(scale, _on_finish(*CLOSE_PLACE, 17, 21), None, 1, "x", MARK)


def minimise_normal(scale):
    return _window_button(scale, _on_white(17, 21), None, 1, "-", INK)


def minimise_hover(scale):
    return _window_button(scale, _on_white(17, 21), BUTTON_HOVER, 1, "-", INK)


def minimise_pressed(scale):
    return _window_button(scale, _on_white(17, 21), BUTTON_PRESSED, 1, "-", INK)


def minimise_finish(scale):
    return _window_button(scale, _on_finish(*MINIMISE_PLACE, 17, 21), None, 1, "-", MARK)


def minimise_finish_hover(scale):
    return _window_button(scale, _on_finish(*MINIMISE_PLACE, 17, 21), MARK, 0.22, "-", MARK)


def minimise_finish_pressed(scale):
    return _window_button(scale, _on_finish(*MINIMISE_PLACE, 17, 21), MARK, 0.36, "-", MARK)


# ---------------------------------------------------------------- check boxes (14 x 14, on the panel)

def _check(scale, checked, hover):
    c = Canvas(14, 14, PANEL, scale)
    outer = round_rect(1, 1, 13, 13, 2.5)
    if checked:
        c.draw(outer, vertical(mix(BRAND_TOP, MARK, 0.18), BRAND_TOP, 1, 13) if hover else _brand(1, 13))
        c.draw(polyline([(3.8, 7.2), (6.0, 9.4), (10.3, 4.8)], 1.7), MARK)
    else:
        c.draw(outer, BRAND_TOP if hover else INK_SOFT)
        c.draw(round_rect(2, 2, 12, 12, 1.8), BRAND_PALE if hover else WINDOW)
    return c


def check_off(scale):
    return _check(scale, False, False)


def check_off_hover(scale):
    return _check(scale, False, True)


def check_on(scale):
    return _check(scale, True, False)


def check_on_hover(scale):
    return _check(scale, True, True)


# ---------------------------------------------------------------- the Custom box's arrows (13 x 7, bottom band)

def _arrow(scale, down, colour):
    c = Canvas(13, 7, BOTTOM_BAND, scale)
    y0, y1 = (1.8, 5.2) if down else (5.2, 1.8)
    c.draw(polyline([(2, y0), (6.5, y1), (11, y0)], 1.6), colour)
    return c


def arrow_down(scale):
    return _arrow(scale, True, ARROW)


def arrow_down_hover(scale):
    return _arrow(scale, True, ARROW_HOVER)


def arrow_up(scale):
    return _arrow(scale, False, ARROW)


def arrow_up_hover(scale):
    return _arrow(scale, False, ARROW_HOVER)


# ---------------------------------------------------------------- folder button (26 x 26, on the panel)

def _folder(scale, border, face, glyph, tab):
    c = Canvas(26, 26, PANEL, scale)
    c.draw(round_rect(0.5, 0.5, 25.5, 25.5, 3), border)
    c.draw(round_rect(1.5, 1.5, 24.5, 24.5, 2.2), face)
    c.draw(round_rect(6, 7.5, 12.5, 11.5, 1.0), tab)
    c.draw(round_rect(6, 9.5, 20, 18.5, 1.2), glyph)
    return c


def folder_normal(scale):
    return _folder(scale, INK_SOFT, WINDOW, BRAND_TOP, BRAND_BOTTOM)


def folder_hover(scale):
    return _folder(scale, BRAND_TOP, BRAND_PALE, BRAND_TOP, BRAND_BOTTOM)


def folder_pressed(scale):
    return _folder(scale, BRAND_DEEP, BRAND_BOTTOM, MARK, mix(MARK, BRAND_BOTTOM, 0.3))


# ---------------------------------------------------------------- message box

def _box_close(scale, overlay, opacity):
    c = Canvas(17, 21, BOX_TITLE, scale)
    if overlay is not None:
        c.draw(rect(0, 0, 17, 21), overlay, opacity)
    _glyph_x(c, 8.5, 10.5, 3.6, 1.5, MARK)
    return c


def box_close_normal(scale):
    return _box_close(scale, None, 0)


def box_close_hover(scale):
    return _box_close(scale, MARK, 0.2)


def box_close_pressed(scale):
    return _box_close(scale, (0, 0, 0), 0.2)


def box_icon(scale):
    c = Canvas(30, 30, BOX_BODY, scale)
    c.draw(circle(15, 15, 13.5), _brand(1.5, 28.5))
    c.draw(circle(15, 8.8, 2.0), MARK)
    c.draw(segment(15, 13.2, 15, 21.5, 3.2), MARK)
    return c


def box_icon_large(scale):
    c = Canvas(52, 52, BOX_BODY, scale)
    shield = polygon([(26, 3), (44.5, 9.5), (44.5, 24), (41, 34), (34, 42), (26, 48.5), (18, 42), (11, 34),
                      (7.5, 24), (7.5, 9.5)])
    c.draw(shield, _brand(3, 48.5))
    c.draw(polyline([(17, 26), (23.5, 32.5), (35.5, 19.5)], 4.2), MARK)
    return c


def _box_button(scale, top, bottom):
    c = Canvas(100, 32, BOTTOM_BAND, scale)
    c.draw(round_rect(0, 0, 100, 32, 4), vertical(top, bottom, 0, 32))
    return c


def box_button_normal(scale):
    return _box_button(scale, BRAND_TOP, BRAND_BOTTOM)


def box_button_hover(scale):
    return _box_button(scale, mix(BRAND_TOP, MARK, 0.14), mix(BRAND_BOTTOM, MARK, 0.14))


def box_button_pressed(scale):
    return _box_button(scale, BRAND_BOTTOM, BRAND_DEEP)


# The name in SkinBitmaps.h (after IDB_) -> its drawing.
PICTURES = {
    "WELCOME_BACKGROUND": welcome_background,
    "FINISH_BACKGROUND": finish_background,
    "PRODUCT_PICTURE": product_picture,
    "PRODUCT_PICTURE_RING": product_picture_ring,
    "PRODUCT_PICTURE_FAILED": product_picture_failed,
    "PRODUCT_PICTURE_PLAIN": product_picture_plain,
    "INSTALLED_PICTURE": installed_picture,
    "DOT": dot,
    "LOGO": logo,
    "LOGO_FINISH": logo_finish,
    "LOGO_ALT": logo_alt,
    "LOGO_ALT_FINISH": logo_alt_finish,
    "CLOSE_NORMAL": close_normal,
    "CLOSE_HOVER": close_hover,
    "CLOSE_PRESSED": close_pressed,
    "CLOSE_FINISH": close_finish,
    "MINIMISE_NORMAL": minimise_normal,
    "MINIMISE_HOVER": minimise_hover,
    "MINIMISE_PRESSED": minimise_pressed,
    "MINIMISE_FINISH": minimise_finish,
    "MINIMISE_FINISH_HOVER": minimise_finish_hover,
    "MINIMISE_FINISH_PRESSED": minimise_finish_pressed,
    "CHECK_OFF": check_off,
    "CHECK_OFF_HOVER": check_off_hover,
    "CHECK_ON": check_on,
    "CHECK_ON_HOVER": check_on_hover,
    "ARROW_DOWN": arrow_down,
    "ARROW_DOWN_HOVER": arrow_down_hover,
    "ARROW_UP": arrow_up,
    "ARROW_UP_HOVER": arrow_up_hover,
    "FOLDER_NORMAL": folder_normal,
    "FOLDER_HOVER": folder_hover,
    "FOLDER_PRESSED": folder_pressed,
    "BOX_CLOSE_NORMAL": box_close_normal,
    "BOX_CLOSE_HOVER": box_close_hover,
    "BOX_CLOSE_PRESSED": box_close_pressed,
    "BOX_ICON": box_icon,
    "BOX_ICON_LARGE": box_icon_large,
    "BOX_BUTTON_NORMAL": box_button_normal,
    "BOX_BUTTON_HOVER": box_button_hover,
    "BOX_BUTTON_PRESSED": box_button_pressed,
}

# Also drawn at 144 DPI (scale 1.5): the message box lays itself out in device
# pixels, so its pieces stay crisp on such displays.
HIGH_DPI = ["BOX_CLOSE_NORMAL", "BOX_CLOSE_HOVER", "BOX_CLOSE_PRESSED", "BOX_ICON", "BOX_ICON_LARGE",
            "BOX_BUTTON_NORMAL", "BOX_BUTTON_HOVER", "BOX_BUTTON_PRESSED"]
