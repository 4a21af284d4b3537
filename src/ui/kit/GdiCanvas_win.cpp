/*
 * Keeps a reusable memory bitmap that a window paints into and then copies to its target, and
 * converts between GDI bitmaps and PixelBuffer. Prepare must succeed first: until then Load does
 * nothing, Read returns an empty buffer and the two Present calls return false. All transfers
 * share the pixel layout made by TopDown32.
 */
#include "ui/kit/GdiCanvas_win.h"

#include <algorithm>
#include <utility>

namespace lm {

BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: rows top to bottom
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

bool OffscreenCanvas::Prepare(HDC reference, int width, int height) {
    // dc_ is tested as well as the size because a failed Prepare leaves it closed, so the next
    // call tries again.
    if (dc_ && width == width_ && height == height_)
        return true;
    // The old bitmap must leave the DC before it is deleted, since GDI does not delete a bitmap
    // that is still selected.
    selection_.Restore();
    bitmap_.Close();
    dc_.Close();
    // This memory belonged to the bitmap just deleted, so the pointer must not survive it.
    bits_ = nullptr;
    width_ = height_ = 0;
    if (width <= 0 || height <= 0)
        return false;
    dc_.Set(::CreateCompatibleDC(reference));
    if (!dc_)
        return false;
    BITMAPINFO info = TopDown32(width, height);
    bitmap_.Set(::CreateDIBSection(dc_.Get(), &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
    if (!bitmap_) {
        // Closing the DC keeps dc_ as the single sign of a usable canvas, which the other methods
        // test.
        dc_.Close();
        return false;
    }
    // The size is recorded only from here on, once both DC and bitmap exist.
    selection_.Select(dc_.Get(), bitmap_.Get());
    width_ = width;
    height_ = height;
    return true;
}

void OffscreenCanvas::Load(const PixelBuffer& pixels, int x, int y) {
    if (!dc_ || pixels.Empty())
        return;
    BITMAPINFO info = TopDown32(pixels.Width(), pixels.Height());
    ::SetDIBitsToDevice(dc_.Get(), x, y, static_cast<DWORD>(pixels.Width()),
                        static_cast<DWORD>(pixels.Height()), 0, 0, 0, static_cast<UINT>(pixels.Height()),
                        pixels.Data(), &info, DIB_RGB_COLORS);
}

PixelBuffer OffscreenCanvas::Read() const {
    PixelBuffer out(width_, height_);
    if (!bits_)
        return out;
    ::GdiFlush();
    // GDI batches drawing calls, so without the flush above recent painting could be missing. Rows
    // of 32-bit pixels need no padding, which lets one copy take width x height values.
    const auto* source = static_cast<const uint32_t*>(bits_);
    std::copy(source, source + static_cast<size_t>(width_) * static_cast<size_t>(height_), out.Data());
    return out;
}

bool OffscreenCanvas::Present(HDC target, const RECT& area) const {
    if (!dc_ || !target)
        return false;
    return ::BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_.Get(),
                    area.left, area.top, SRCCOPY) != FALSE;
}

bool OffscreenCanvas::PresentScaled(HDC target, int width, int height) const {
    if (!dc_ || !target)
        return false;
    // Equal sizes take the plain copy, which avoids the slower halftone stretch. HALFTONE mode in
    // turn needs the brush origin set again after it is chosen.
    if (width == width_ && height == height_)
        return Present(target, RECT{0, 0, width, height});
    ::SetStretchBltMode(target, HALFTONE);
    ::SetBrushOrgEx(target, 0, 0, nullptr);
    return ::StretchBlt(target, 0, 0, width, height, dc_.Get(), 0, 0, width_, height_, SRCCOPY) != FALSE;
}

// Reads into a local buffer and moves it to the caller only on success, so *out stays untouched
// when the answer is false.
bool ReadBitmapPixels(HBITMAP bitmap, PixelBuffer* out) {
    BITMAP description{};
    if (!bitmap || ::GetObjectW(bitmap, sizeof(description), &description) == 0)
        return false;
    PixelBuffer pixels(description.bmWidth, description.bmHeight);
    BITMAPINFO info = TopDown32(description.bmWidth, description.bmHeight);
    ScopedWindowDC screen(nullptr);
    if (!screen || ::GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(description.bmHeight),
                               pixels.Data(), &info, DIB_RGB_COLORS) == 0)
        return false;
    *out = std::move(pixels);
    return true;
}

}  // namespace lm
