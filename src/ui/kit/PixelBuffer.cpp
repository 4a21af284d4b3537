/*
 * Holds a picture as one array of rows and fills, copies and resamples it. Both Blit forms and
 * BlitKeyed go through BlitWith, which clips once and lets a small function decide what happens to
 * each pixel. At, Set and Row don't check, so each routine has to clip or clamp its coordinates
 * first.
 */
#include "ui/kit/PixelBuffer.h"

#include <algorithm>

namespace lm {

// Negative sizes become 0 and give an empty picture. The pixel count reads the clamped members, so
// width_ and height_ must stay declared before pixels_.
PixelBuffer::PixelBuffer(int width, int height, uint32_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

void PixelBuffer::Fill(uint32_t value) {
    std::fill(pixels_.begin(), pixels_.end(), value);
}

void PixelBuffer::FillRect(const Rect& rect, uint32_t value) {
    const int left = std::max(rect.left, 0);
    const int right = std::min(rect.right, width_);
    const int top = std::max(rect.top, 0);
    const int bottom = std::min(rect.bottom, height_);
    // A rectangle wholly outside sideways leaves right below left; the max below turns that into
    // an empty range instead of a backwards one.
    for (int y = top; y < bottom; ++y)
        std::fill(Row(y) + left, Row(y) + std::max(left, right), value);
}

template <typename Copy>
void PixelBuffer::BlitWith(const PixelBuffer& source, const Rect& sourceRect, int x, int y, Copy copy) {
    // Clip the source rectangle to the source, then the placement to this picture.
    Rect from{std::max(sourceRect.left, 0), std::max(sourceRect.top, 0),
              std::min(sourceRect.right, source.width_), std::min(sourceRect.bottom, source.height_)};
    // What clipping cut off at the left or top moves the placement by as much: a sourceRect
    // starting at -2 and placed at x 5 copies column 0 to x 7.
    x += from.left - sourceRect.left;
    y += from.top - sourceRect.top;
    // A negative placement skips source columns: at x -3 a 10-wide source starts at column 3 and 7
    // remain. A width or height that ends up negative runs no loop.
    if (x < 0) {
        from.left -= x;
        x = 0;
    }
    if (y < 0) {
        from.top -= y;
        y = 0;
    }
    const int width = std::min(from.Width(), width_ - x);
    const int height = std::min(from.Height(), height_ - y);
    for (int row = 0; row < height; ++row) {
        const uint32_t* in = source.Row(from.top + row) + from.left;
        uint32_t* out = Row(y + row) + x;
        for (int col = 0; col < width; ++col)
            copy(out[col], in[col]);
    }
}

void PixelBuffer::Blit(const PixelBuffer& source, int x, int y) {
    Blit(source, {0, 0, source.width_, source.height_}, x, y);
}

void PixelBuffer::Blit(const PixelBuffer& source, const Rect& sourceRect, int x, int y) {
    BlitWith(source, sourceRect, x, y, [](uint32_t& out, uint32_t in) { out = in; });
}

void PixelBuffer::BlitKeyed(const PixelBuffer& source, int x, int y, uint32_t key) {
    key &= 0xFFFFFF;
    BlitWith(source, {0, 0, source.width_, source.height_}, x, y, [key](uint32_t& out, uint32_t in) {
        if ((in & 0xFFFFFF) != key)
            out = in;
    });
}

PixelBuffer PixelBuffer::Scaled(int width, int height) const {
    if (width <= 0 || height <= 0 || Empty())
        return PixelBuffer();
    PixelBuffer out(width, height);
    // Pixel centres map onto pixel centres; 8 fraction bits per axis.
    auto position = [](int target, int from, int to) {
        // Stretching 2 pixels to 4 gives -64, 64, 192 and 320 in 1/256 pixels, clamped to 0..256.
        const int64_t scaled = ((2 * static_cast<int64_t>(target) + 1) * from * 256) / (2 * to) - 128;
        return std::clamp<int64_t>(scaled, 0, static_cast<int64_t>(from - 1) * 256);
    };
    for (int y = 0; y < height; ++y) {
        const int64_t sy = position(y, height_, height);
        const int y0 = static_cast<int>(sy >> 8);
        const int y1 = std::min(y0 + 1, height_ - 1);
        const uint32_t fy = static_cast<uint32_t>(sy & 0xFF);
        for (int x = 0; x < width; ++x) {
            const int64_t sx = position(x, width_, width);
            const int x0 = static_cast<int>(sx >> 8);
            const int x1 = std::min(x0 + 1, width_ - 1);
            const uint32_t fx = static_cast<uint32_t>(sx & 0xFF);
            const uint32_t corners[4] = {At(x0, y0), At(x1, y0), At(x0, y1), At(x1, y1)};
            // The weights add up to 65536, so adding 32768 before the shift by 16 rounds, and a
            // channel's sum stays within 32 bits. The top byte isn't resampled and comes out 0.
            const uint32_t weights[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
            uint32_t value = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                uint32_t sum = 0;
                for (int i = 0; i < 4; ++i)
                    sum += ((corners[i] >> shift) & 0xFF) * weights[i];
                value |= ((sum + 32768) >> 16) << shift;
            }
            out.Set(x, y, value);
        }
    }
    return out;
}

}  // namespace lm
