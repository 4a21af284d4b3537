// The skin's pictures as the program carries them (resource type SKIN, written
// by resources/skin/make_skin.py): "SKZ1", width and height as 32-bit
// little-endian numbers, then one zlib stream of the pixels exactly as a
// PixelBuffer holds them (0x00RRGGBB little-endian, rows top down). Deflated,
// the skin is 80 KB instead of 3 MB; inflating goes straight into the buffer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/kit/PixelBuffer.h"

namespace lm {

struct SkinImageSize {
    int width = 0;
    int height = 0;
};

// The size from the header alone (no inflating); false when the data is not a
// packed picture or its size is out of range.
bool ReadSkinImageSize(const uint8_t* data, size_t size, SkinImageSize* out);

// The whole picture; false (leaving `out` alone) unless the stream inflates to
// exactly width x height pixels and ends there.
bool DecodeSkinImage(const uint8_t* data, size_t size, PixelBuffer* out);

}  // namespace lm
