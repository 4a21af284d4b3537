// Off-screen painting and pixel transfer for the skinned windows.
//
// OffscreenCanvas: one window's off-screen picture, a memory DC holding a
// 32-bit top-down DIB section, made once per size and reused by every paint;
// so a window repainting a hundred times a second creates no GDI objects
// while it does. Pixels move in and out in 32-bit BI_RGB (0x00RRGGBB), never
// in the display's own format, so a 16- or 24-bit display changes nothing.
#pragma once

#include <windows.h>

#include <cstdint>

#include "system/WinHandles.h"
#include "ui/kit/PixelBuffer.h"

namespace lm {

class OffscreenCanvas {
public:
    OffscreenCanvas() = default;
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Makes the canvas width x height (compatible with `reference`, or the
    // screen when null); keeps the present one when the size is the same.
    bool Prepare(HDC reference, int width, int height);
    HDC Dc() const { return dc_.Get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Writes `pixels` at (x, y) (SetDIBitsToDevice).
    void Load(const PixelBuffer& pixels, int x = 0, int y = 0);
    // The canvas's pixels as 0x00RRGGBB (flushes GDI first).
    PixelBuffer Read() const;
    // Copies `area` of the canvas to the same place of `target`.
    bool Present(HDC target, const RECT& area) const;
    // Copies the whole canvas stretched to width x height of `target` (for a
    // window composed at design size on a display above 96 DPI).
    bool PresentScaled(HDC target, int width, int height) const;

private:
    // Declared in release order: the DIB is deselected before it is deleted,
    // and deleted before its DC.
    ScopedMemoryDC dc_;
    ScopedBitmap bitmap_;
    ScopedSelectObject selection_;
    void* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// A BITMAPINFO for 32-bit BI_RGB rows, top to bottom.
BITMAPINFO TopDown32(int width, int height);

// Reads a bitmap's pixels as 0x00RRGGBB (GetDIBits in 32-bit BI_RGB); false
// when the bitmap cannot be read. The bitmap must not be selected into a DC.
bool ReadBitmapPixels(HBITMAP bitmap, PixelBuffer* out);

}  // namespace lm
