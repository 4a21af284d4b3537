// Skin bitmaps from the program's resources (numbers in SkinBitmaps.h).
//
// BMData: one skin image with its pixels, for the painters that compose
// pages off-screen: the bitmap and width x height 0x00RRGGBB values, rows top
// to bottom, read in 32-bit BI_RGB whatever the display's depth. It owns both
// and frees them when it goes or loads again.
//
// SkinBitmaps: the bitmaps a window lends to its controls, each loaded once
// and deleted with the window's set (not once per window, never freed).
#pragma once

#include <windows.h>

#include <map>

#include "system/WinHandles.h"
#include "ui/kit/PixelBuffer.h"

namespace lm {

class BMData {
public:
    BMData() = default;
    virtual ~BMData() = default;
    BMData(const BMData&) = delete;
    BMData& operator=(const BMData&) = delete;

    // Loads bitmap resource `resourceId` of the program (dropping an earlier
    // one) and reads its pixels. 1 when both exist; else 0, keeping nothing.
    int Load(int resourceId);

    HBITMAP GetBitmap() const { return bitmap_.Get(); }
    int Width() const { return pixels_.Width(); }
    int Height() const { return pixels_.Height(); }
    const PixelBuffer& Pixels() const { return pixels_; }

private:
    ScopedBitmap bitmap_;
    PixelBuffer pixels_;
};

class SkinBitmaps {
public:
    // The program's bitmap `resourceId`, loaded on first use; null when missing.
    HBITMAP Get(int resourceId);
    // For a display of `dpi`: from 144 DPI up the bitmap drawn for 144 DPI
    // (resourceId + IDB_HIGH_DPI_OFFSET) when the program has one, else Get.
    HBITMAP GetForDpi(int resourceId, int dpi);
    // Deletes every bitmap (none may still be selected into a DC).
    void Clear() { loaded_.clear(); }

private:
    std::map<int, ScopedBitmap> loaded_;
};

}  // namespace lm
