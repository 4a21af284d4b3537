/*
 * Turns packed pictures in a module's resources into pixels and GDI bitmaps. The lookup yields a
 * pointer into the resource, from which either just the size is read or the whole picture is
 * decoded; the bitmap is made from the decoded pixels. BMData spreads these steps over time: Load
 * comes first, and the getters decode later under the same mutex. SkinBitmaps keeps finished
 * bitmaps in two maps and takes no lock.
 */
#include "ui/kit/BMData_win.h"

#include "SkinBitmaps.h"
#include "ui/kit/DialogRules.h"
#include "ui/kit/GdiCanvas_win.h"
#include "ui/kit/ProgramModule_win.h"
#include "ui/kit/SkinImage.h"

namespace lm {

namespace {

constexpr const wchar_t* kSkinType = L"SKIN";

// The packed picture in `module`'s resources; false when there is none.
bool FindSkin(HMODULE module, int resourceId, const uint8_t** data, size_t* size) {
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(resourceId), kSkinType);
    if (!found)
        return false;
    // LockResource gives a pointer into the module's mapped image, not a copy, so nothing is freed
    // here and the pointer holds while the module stays loaded.
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes)
        return false;
    *data = static_cast<const uint8_t*>(bytes);
    *size = ::SizeofResource(module, found);
    return true;
}

HBITMAP BitmapOf(const PixelBuffer& pixels) {
    if (pixels.Empty())
        return nullptr;
    BITMAPINFO info = TopDown32(pixels.Width(), pixels.Height());
    ScopedWindowDC screen(nullptr);
    if (!screen)
        return nullptr;
    return ::CreateDIBitmap(screen.Get(), &info.bmiHeader, CBM_INIT, pixels.Data(), &info, DIB_RGB_COLORS);
}

}  // namespace

bool LoadSkinPixels(HMODULE module, int resourceId, PixelBuffer* out) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    return FindSkin(module, resourceId, &data, &size) && DecodeSkinImage(data, size, out);
}

HBITMAP LoadSkinBitmap(HMODULE module, int resourceId) {
    PixelBuffer pixels;
    return LoadSkinPixels(module, resourceId, &pixels) ? BitmapOf(pixels) : nullptr;
}

int BMData::Load(int resourceId) {
    std::lock_guard<std::mutex> lock(mutex_);
    data_ = nullptr;
    size_ = 0;
    width_ = height_ = 0;
    decoded_ = false;
    pixels_ = PixelBuffer();
    bitmap_.Close();
    const uint8_t* data = nullptr;
    size_t size = 0;
    SkinImageSize dims;
    if (!FindSkin(ProgramModule(), resourceId, &data, &size) || !ReadSkinImageSize(data, size, &dims))
        return 0;
    data_ = data;
    size_ = size;
    width_ = dims.width;
    height_ = dims.height;
    return 1;
}

// The caller must hold mutex_: it is not recursive, so locking it again here would deadlock.
const PixelBuffer& BMData::DecodedLocked() const {
    if (!decoded_ && data_) {
        // Set before decoding, so a damaged picture is tried once and not again until the next
        // Load.
        decoded_ = true;
        DecodeSkinImage(data_, size_, &pixels_);
    }
    return pixels_;
}

const PixelBuffer& BMData::Pixels() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return DecodedLocked();
}

HBITMAP BMData::GetBitmap() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!bitmap_)
        bitmap_.Set(BitmapOf(DecodedLocked()));
    return bitmap_.Get();
}

HBITMAP SkinBitmaps::Get(int resourceId) {
    auto found = loaded_.find(resourceId);
    // A failed load is stored too, as a null handle, so a missing picture is not looked up again
    // until Clear.
    if (found == loaded_.end())
        found = loaded_.emplace(resourceId, ScopedBitmap(LoadSkinBitmap(ProgramModule(), resourceId))).first;
    return found->second.Get();
}

HBITMAP SkinBitmaps::GetForDpi(int resourceId, int dpi) {
    if (dpi == 96)
        return Get(resourceId);
    const auto key = std::make_pair(resourceId, dpi);
    auto found = scaled_.find(key);
    if (found != scaled_.end())
        return found->second.Get();
    // The place's size comes from the 96-DPI picture's header; only the art
    // that is resampled is inflated.
    const uint8_t* data = nullptr;
    size_t size = 0;
    SkinImageSize design;
    if (!FindSkin(ProgramModule(), resourceId, &data, &size) || !ReadSkinImageSize(data, size, &design))
        return nullptr;
    const int width = ScaleForDpi(design.width, dpi);
    const int height = ScaleForDpi(design.height, dpi);
    PixelBuffer art;
    // Below 96 DPI the larger art is skipped; above, it is tried first and the 96-DPI data is
    // decoded only if that fails. When both fail, nothing is stored and the next call tries again.
    if ((dpi < 96 || !LoadSkinPixels(ProgramModule(), resourceId + IDB_HIGH_DPI_OFFSET, &art)) &&
        !DecodeSkinImage(data, size, &art))
        return nullptr;
    // A picture 100 wide at 96 DPI needs 150 at 144 DPI, so larger art of that width needs no
    // resampling; at 192 DPI it is stretched to 200.
    if (art.Width() != width || art.Height() != height)
        art = art.Scaled(width, height);
    return scaled_.emplace(key, ScopedBitmap(BitmapOf(art))).first->second.Get();
}

}  // namespace lm
