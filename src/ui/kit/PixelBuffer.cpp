#include "ui/kit/PixelBuffer.h"

#include <algorithm>

namespace lm {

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
    for (int y = top; y < bottom; ++y)
        std::fill(Row(y) + left, Row(y) + std::max(left, right), value);
}

template <typename Copy>
void PixelBuffer::BlitWith(const PixelBuffer& source, const Rect& sourceRect, int x, int y, Copy copy) {
    // Clip the source rectangle to the source, then the placement to this picture.
    Rect from{std::max(sourceRect.left, 0), std::max(sourceRect.top, 0),
              std::min(sourceRect.right, source.width_), std::min(sourceRect.bottom, source.height_)};
    x += from.left - sourceRect.left;
    y += from.top - sourceRect.top;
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

}  // namespace lm
