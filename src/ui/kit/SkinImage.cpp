/*
 * Checks a packed picture's header and inflates its pixels straight into a PixelBuffer.
 * DecodeSkinImage calls ReadSkinImageSize first; the length check there is what lets it subtract
 * kHeaderSize without wrapping, and the dimensions size the buffer before anything is inflated.
 */
#include "ui/kit/SkinImage.h"

#include <zlib.h>

#include <cstring>

namespace lm {

namespace {

constexpr size_t kHeaderSize = 12;
// A 4096 x 4096 picture takes 67108864 bytes, which fits the 32-bit avail_out.
constexpr int kMaxSide = 4096;  // far above any skin picture; keeps width x height x 4 in range

uint32_t Le32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
           (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

}  // namespace

bool ReadSkinImageSize(const uint8_t* data, size_t size, SkinImageSize* out) {
    if (!data || size < kHeaderSize || std::memcmp(data, "SKZ1", 4) != 0)
        return false;
    const uint32_t width = Le32(data + 4);
    const uint32_t height = Le32(data + 8);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return false;
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    return true;
}

bool DecodeSkinImage(const uint8_t* data, size_t size, PixelBuffer* out) {
    SkinImageSize dims;
    if (!ReadSkinImageSize(data, size, &dims))
        return false;
    PixelBuffer pixels(dims.width, dims.height);
    // Zeroed allocator fields make zlib use its own allocation functions.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(data + kHeaderSize);
    stream.avail_in = static_cast<uInt>(size - kHeaderSize);
    stream.next_out = reinterpret_cast<Bytef*>(pixels.Data());
    stream.avail_out =
        static_cast<uInt>(static_cast<size_t>(dims.width) * static_cast<size_t>(dims.height) * 4);
    const int result = inflate(&stream, Z_FINISH);
    // An avail_out of 0 means that every pixel was written, an avail_in of 0 that no bytes follow
    // the stream; a short, long or damaged stream fails one of the three tests.
    const bool whole = result == Z_STREAM_END && stream.avail_out == 0 && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole)
        return false;
    // The bytes are little-endian 0x00RRGGBB; on the targets (x86) that is the
    // buffer's own order.
    *out = std::move(pixels);
    return true;
}

}  // namespace lm
