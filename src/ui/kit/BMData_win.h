// Skin bitmaps from the program's resources (numbers in SkinBitmaps.h, type
// SKIN: packed pictures, ui/kit/SkinImage.h). Each is inflated when first
// needed, so the first paint only pays for what it shows.
//
// BMData: one skin image with its pixels, for the painters that compose
// pages off-screen: width x height 0x00RRGGBB values, rows top to bottom,
// whatever the display's depth, and on request a bitmap of them. Load only
// finds the picture; Pixels and GetBitmap decode it once (thread-safe: the
// animation thread may be the first to ask). It frees both when it goes or
// loads again.
//
// SkinBitmaps: the bitmaps a window lends to its controls, each decoded once
// and deleted with the window's set (not once per window, never freed).
#pragma once

#include <windows.h>

#include <map>
#include <mutex>
#include <utility>

#include "system/WinHandles.h"
#include "ui/kit/PixelBuffer.h"

namespace lm {

// Skin picture `resourceId` of `module` as a bitmap compatible with the
// screen (as LoadBitmap makes them); null when missing or damaged.
HBITMAP LoadSkinBitmap(HMODULE module, int resourceId);
// Its pixels; false when missing or damaged.
bool LoadSkinPixels(HMODULE module, int resourceId, PixelBuffer* out);

class BMData {
public:
    BMData() = default;
    virtual ~BMData() = default;
    BMData(const BMData&) = delete;
    BMData& operator=(const BMData&) = delete;

    // Finds skin picture `resourceId` of the program (dropping an earlier
    // one). 1 when it is there; else 0, keeping nothing.
    int Load(int resourceId);

    // Decoded on the first call; empty (null) when the picture is damaged.
    HBITMAP GetBitmap() const;
    const PixelBuffer& Pixels() const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    const PixelBuffer& DecodedLocked() const;

    const uint8_t* data_ = nullptr;  // the resource: mapped for the program's life
    size_t size_ = 0;
    int width_ = 0;
    int height_ = 0;
    mutable std::mutex mutex_;
    mutable bool decoded_ = false;
    mutable PixelBuffer pixels_;
    mutable ScopedBitmap bitmap_;
};

class SkinBitmaps {
public:
    // The program's bitmap `resourceId`, decoded on first use; null when missing.
    HBITMAP Get(int resourceId);
    // For a display of `dpi`: the picture at the size its place has there
    // (its 96-DPI size scaled), resampled from the art drawn for 144 DPI
    // (resourceId + IDB_HIGH_DPI_OFFSET) above 96 DPI when the program has
    // it, else from the 96-DPI art; each size made once.
    HBITMAP GetForDpi(int resourceId, int dpi);
    // Deletes every bitmap (none may still be selected into a DC).
    void Clear() {
        loaded_.clear();
        scaled_.clear();
    }

private:
    std::map<int, ScopedBitmap> loaded_;
    std::map<std::pair<int, int>, ScopedBitmap> scaled_;  // by resource and DPI
};

}  // namespace lm
