/*
 * Builds a window's drop shadow from the pixels its region covers. SpansFromRects reduces the
 * region to one span per row; ComposeShadow places those spans in a picture larger by the band
 * width on each side, stamps a round fading dot on the edge pixels, fills the inside at full
 * darkness and last clears the window's own area. That order matters, since each fill overwrites
 * what was drawn before it.
 */
#include "ui/kit/ShadowComposer.h"

#include <algorithm>
#include <cmath>

namespace lm {

namespace {

// A premultiplied pixel of the shadow colour at `alpha`.
uint32_t ShadowPixel(uint32_t colorRef, int alpha) {
    // Each channel is scaled by a / 255, and red moves from the low byte to bits 16..23: 0x323232
    // at alpha 30 becomes 0x1E050505.
    const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0, 255));
    const uint32_t r = (colorRef & 0xFF) * a / 255;
    const uint32_t g = ((colorRef >> 8) & 0xFF) * a / 255;
    const uint32_t b = ((colorRef >> 16) & 0xFF) * a / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// One erosion pass: a row keeps only what it shares with both neighbours, one
// pixel in from each side; a row next to an empty one goes empty.
std::vector<RowSpan> Erode(const std::vector<RowSpan>& rows) {
    std::vector<RowSpan> out(rows.size());
    // The first and last rows lack a neighbour on one side and stay empty. Three rows of 10..20
    // leave 11..19 in the middle one.
    for (size_t y = 1; y + 1 < rows.size(); ++y) {
        const RowSpan& above = rows[y - 1];
        const RowSpan& here = rows[y];
        const RowSpan& below = rows[y + 1];
        if (above.Empty() || here.Empty() || below.Empty())
            continue;
        out[y].left = std::max({above.left, here.left, below.left}) + 1;
        out[y].right = std::min({above.right, here.right, below.right}) - 1;
    }
    return out;
}

bool Covers(const RowSpan& span, int x) {
    return !span.Empty() && span.left <= x && x <= span.right;
}

}  // namespace

std::vector<RowSpan> SpansFromRects(const std::vector<Rect>& rects, int width, int height) {
    std::vector<RowSpan> rows(static_cast<size_t>(std::max(height, 0)));
    for (const Rect& rect : rects) {
        const int left = std::max(rect.left, 0);
        const int right = std::min(rect.right, width) - 1;
        if (right < left)
            continue;
        for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, height); ++y) {
            RowSpan& span = rows[static_cast<size_t>(y)];
            if (span.Empty()) {
                span = {left, right};
            } else {
                // A row holds a single span, so a gap between rectangles is filled: 0..4 and
                // 10..14 merge into 0..14.
                span.left = std::min(span.left, left);
                span.right = std::max(span.right, right);
            }
        }
    }
    return rows;
}

PixelBuffer ComposeShadow(const std::vector<RowSpan>& rows, int width, const ShadowParams& params) {
    const int size = std::max(params.size, 0);
    const int sharpness = std::max(params.sharpness, 0);
    const int height = static_cast<int>(rows.size());
    PixelBuffer picture(width + 2 * size, height + 2 * size, 0);

    // The shape's rows placed `size` rows down, in shadow coordinates.
    std::vector<RowSpan> shape(static_cast<size_t>(picture.Height()));
    for (int y = 0; y < height; ++y) {
        const RowSpan& span = rows[static_cast<size_t>(y)];
        if (!span.Empty())
            shape[static_cast<size_t>(y + size)] = {span.left + size, span.right + size};
    }
    // Each pass takes one pixel off every side, so a fade longer than the band starts further
    // inside and still ends within the picture. With sharpness up to size nothing is eroded.
    for (int pass = 0; pass < sharpness - size; ++pass)
        shape = Erode(shape);

    // The stamp: full darkness inside `inner`, fading over sharpness + 1 pixels.
    const int radius = std::max(size, sharpness);
    // With the default 30 and 30, radius is 30 and inner 0, so alpha is 30 at the centre, 15 at
    // distance 15 and 0 at distance 30.
    const int inner = size > sharpness ? size - sharpness : 0;
    const int side = 2 * radius + 1;
    std::vector<uint32_t> kernel(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    for (int ky = 0; ky < side; ++ky) {
        for (int kx = 0; kx < side; ++kx) {
            const double d = std::hypot(kx - radius, ky - radius);
            if (d > radius)
                continue;
            const int alpha = d < inner
                                  ? params.darkness
                                  : static_cast<int>((1.0 - (d - inner) / (sharpness + 1)) * params.darkness);
            kernel[static_cast<size_t>(ky * side + kx)] = ShadowPixel(params.colorRef, alpha);
        }
    }
    auto stamp = [&](int cx, int cy) {
        for (int ky = 0; ky < side; ++ky) {
            const int y = cy + ky - radius;
            if (y < 0 || y >= picture.Height())
                continue;
            uint32_t* row = picture.Row(y);
            for (int kx = 0; kx < side; ++kx) {
                const int x = cx + kx - radius;
                // Stamps overlap, and the larger value is the darker one, because alpha is the top
                // byte and the colour is the same throughout. Adding them up would darken the band
                // with every overlap.
                if (x >= 0 && x < picture.Width())
                    row[x] = std::max(row[x], kernel[static_cast<size_t>(ky * side + kx)]);
            }
        }
    };

    // Edge pixels: the ends of each span and every pixel whose row above or
    // below does not cover it.
    const RowSpan none;
    // The rows left out are empty: the shape starts at row size, and after erosion at row
    // sharpness or below.
    for (int y = radius; y < picture.Height() - radius; ++y) {
        const RowSpan& here = shape[static_cast<size_t>(y)];
        if (here.Empty())
            continue;
        const RowSpan& above = y > 0 ? shape[static_cast<size_t>(y - 1)] : none;
        const RowSpan& below = y + 1 < picture.Height() ? shape[static_cast<size_t>(y + 1)] : none;
        for (int x = here.left; x <= here.right; ++x) {
            if (x == here.left || x == here.right || !Covers(above, x) || !Covers(below, x))
                stamp(x, y);
        }
    }

    // Interiors at full darkness, then the hole under the window itself.
    const uint32_t full = ShadowPixel(params.colorRef, params.darkness);
    for (int y = 0; y < picture.Height(); ++y) {
        const RowSpan& here = shape[static_cast<size_t>(y)];
        if (!here.Empty())
            picture.FillRect({here.left, y, here.right + 1, y + 1}, full);
    }
    for (int y = 0; y < height; ++y) {
        const RowSpan& span = rows[static_cast<size_t>(y)];
        if (!span.Empty()) {
            // The offsets move the hole and not the shape, so the picture's size doesn't depend on
            // them: with size 30 and yOffset 4, window row 0 is cleared at row 26. The spans come
            // from rows, before erosion, so the hole keeps the window's full extent.
            const int top = y + size - params.yOffset;
            picture.FillRect(
                {span.left + size - params.xOffset, top, span.right + 1 + size - params.xOffset, top + 1}, 0);
        }
    }
    return picture;
}

}  // namespace lm
