// A picture as plain 32-bit values, rows top to bottom: the skin bitmaps'
// pixels, pages composed off-screen, the shadow. Skin pixels are 0x00RRGGBB
// (what a 32-bit BI_RGB DIB holds), which is NOT the COLORREF order GDI takes
// for brushes and text (0x00BBGGRR): convert with RgbFromColorRef /
// ColorRefFromRgb wherever a colour crosses between the two. The shadow uses
// the top byte as alpha (premultiplied 0xAARRGGBB).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/kit/Geometry.h"

namespace lm {

constexpr uint32_t RgbFromColorRef(uint32_t colorRef) {
    return ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
}
constexpr uint32_t ColorRefFromRgb(uint32_t rgb) {
    return RgbFromColorRef(rgb);  // the swap is its own inverse
}

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, uint32_t fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    uint32_t* Data() { return pixels_.data(); }
    const uint32_t* Data() const { return pixels_.data(); }
    uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
    const uint32_t* Row(int y) const {
        return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    }
    // No bounds check: callers stay inside (0..width-1, 0..height-1).
    uint32_t At(int x, int y) const { return Row(y)[x]; }
    void Set(int x, int y, uint32_t value) { Row(y)[x] = value; }

    void Fill(uint32_t value);
    // Fills the part of `rect` inside the picture.
    void FillRect(const Rect& rect, uint32_t value);
    // Copies `source` (or its `sourceRect`) with its top-left at (x, y), clipped
    // to both pictures.
    void Blit(const PixelBuffer& source, int x, int y);
    void Blit(const PixelBuffer& source, const Rect& sourceRect, int x, int y);
    // As Blit, leaving out the source pixels equal to `key` (the low 24 bits count).
    void BlitKeyed(const PixelBuffer& source, int x, int y, uint32_t key);

    // The picture resampled to `width` x `height` (bilinear, each channel
    // rounded): art drawn for one DPI fitted to the place another DPI gives it.
    // Empty when either size is not positive or the picture is empty.
    PixelBuffer Scaled(int width, int height) const;

private:
    template <typename Copy>
    void BlitWith(const PixelBuffer& source, const Rect& sourceRect, int x, int y, Copy copy);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace lm
