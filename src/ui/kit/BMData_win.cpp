#include "ui/kit/BMData_win.h"

#include "SkinBitmaps.h"
#include "ui/kit/GdiCanvas_win.h"
#include "ui/kit/ProgramModule_win.h"

namespace lm {

int BMData::Load(int resourceId) {
    bitmap_.Close();
    pixels_ = PixelBuffer();
    ScopedBitmap bitmap(::LoadBitmapW(ProgramModule(), MAKEINTRESOURCEW(resourceId)));
    PixelBuffer pixels;
    if (!bitmap || !ReadBitmapPixels(bitmap.Get(), &pixels) || pixels.Empty())
        return 0;
    bitmap_ = std::move(bitmap);
    pixels_ = std::move(pixels);
    return 1;
}

HBITMAP SkinBitmaps::Get(int resourceId) {
    auto found = loaded_.find(resourceId);
    if (found == loaded_.end()) {
        found = loaded_
                    .emplace(resourceId,
                             ScopedBitmap(::LoadBitmapW(ProgramModule(), MAKEINTRESOURCEW(resourceId))))
                    .first;
    }
    return found->second.Get();
}

HBITMAP SkinBitmaps::GetForDpi(int resourceId, int dpi) {
    if (dpi >= 144) {
        if (HBITMAP sharp = Get(resourceId + IDB_HIGH_DPI_OFFSET))
            return sharp;
    }
    return Get(resourceId);
}

}  // namespace lm
