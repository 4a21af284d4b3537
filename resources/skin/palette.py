"""Every colour of the skin, as (red, green, blue). Change a colour here and
every bitmap that uses it follows at the next build (the icon too).

Two groups: the product's own colours, which a designer may change freely, and
the backgrounds the program paints itself around the bitmaps. Bitmaps are
copied opaquely, so each one carries the colour of the place it is drawn on;
those colours are fixed by the window's code (the value it fills with is
given beside each) and change only together with it.
"""

# The product's colours: the blue gradient of the icon and of the main button.
BRAND_TOP = (63, 160, 255)
BRAND_BOTTOM = (27, 137, 244)
BRAND_DEEP = (16, 104, 204)       # pressed looks
BRAND_PALE = (226, 239, 255)      # hover fills on light backgrounds
MARK = (250, 252, 255)            # the emblem's light strokes (never pure white: see ANIMATION_KEY)
INK = (70, 78, 92)                # glyphs of the window buttons
INK_SOFT = (150, 158, 170)        # borders of unchecked boxes and the folder button
RING_TRACK = (228, 236, 246)      # the progress ring before it fills
CLOSE_HOVER = (232, 72, 85)
CLOSE_PRESSED = (196, 48, 62)
BUTTON_HOVER = (235, 239, 245)
BUTTON_PRESSED = (218, 224, 233)
ARROW = (163, 192, 206)           # matches the Custom box's text colour (COLORREF 0xCEC0A3)
ARROW_HOVER = (120, 163, 227)     # and its hover colour (COLORREF 0xE3A378)
FAILED_TINT = (214, 218, 224)     # the greyed picture of the failure page is mixed towards this
DONE_BADGE = (255, 255, 255)      # the check mark of the finished animation

# Backgrounds the program fills itself (COLORREF values in its code are 0x00BBGGRR).
WINDOW = (255, 255, 255)          # the welcome background: plain white
BOTTOM_BAND = (247, 251, 253)     # COLORREF 0xFDFBF7: the setup window's and the message box's bottom band
PANEL = (252, 254, 255)           # COLORREF 0xFFFEFC: the options panel
BOX_BODY = (255, 255, 255)        # the message box's body
BOX_TITLE = (74, 71, 181)         # COLORREF 0xB5474A: the message box's title band
ANIMATION_KEY = (66, 35, 126)     # pixel 0x42237E: the finished animation's fill, left out of its picture
