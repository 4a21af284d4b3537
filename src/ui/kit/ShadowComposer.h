// The drop shadow's picture, computed from the shape of the window it belongs
// to: a band around the shape that fades from `darkness` at the window's edge
// to nothing `size` pixels out, with a transparent hole where the window itself
// lies (the shadow window is above its owner, so it must never show through).
// Pure: the Win32 side only reads the window's region and hands the result to
// UpdateLayeredWindow.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/kit/Geometry.h"
#include "ui/kit/PixelBuffer.h"

namespace lm {

struct ShadowParams {
    int size = 30;                 // band width in pixels; the picture is that much larger on every side
    int sharpness = 30;            // 0..255: the fade length; above `size` the shape is eroded first
    int darkness = 30;             // 0..255: alpha at the window's edge
    uint32_t colorRef = 0x323232;  // COLORREF
    int xOffset = 0;               // the shadow's shift against the window
    int yOffset = 0;
};

// The pixels of one row inside a shape, inclusive; empty when right < left.
struct RowSpan {
    int left = 0;
    int right = -1;
    bool Empty() const { return right < left; }
};

// Per row of a width x height window, the leftmost and rightmost pixel covered
// by any of `rects` (a region's rectangles, clipped to the window).
std::vector<RowSpan> SpansFromRects(const std::vector<Rect>& rects, int width, int height);

// The shadow picture for a window of `width` whose rows are `rows`: (width +
// 2 x size) x (rows + 2 x size) premultiplied 0xAARRGGBB values, rows top to
// bottom. The window's own pixels sit at (size - xOffset, size - yOffset) in it.
PixelBuffer ComposeShadow(const std::vector<RowSpan>& rows, int width, const ShadowParams& params);

}  // namespace lm
