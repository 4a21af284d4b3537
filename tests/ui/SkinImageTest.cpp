// The packed skin pictures: every one the build put into skin.rc decodes to
// exactly the pixels the generator drew (its BMP twin), and damaged data is
// refused rather than half-decoded.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "SkinFiles.h"
#include "ui/kit/SkinImage.h"

namespace lm {
namespace {

const std::string kSkinDir = LUMETRA_SKIN_DIR;

TEST(SkinImageTest, EveryPackedPictureIsTheDrawnOne) {
    const std::vector<int> ids = test::SkinScriptIds(kSkinDir + "/skin.rc");
    ASSERT_GT(ids.size(), 40u);
    for (int id : ids) {
        const std::string name = kSkinDir + "/skin_" + std::to_string(id);
        const std::string packed = test::ReadFileText(name + ".skz");
        const PixelBuffer drawn = test::ReadSkinBmp(name + ".bmp");
        ASSERT_FALSE(drawn.Empty()) << id;
        const auto* data = reinterpret_cast<const uint8_t*>(packed.data());
        SkinImageSize size;
        ASSERT_TRUE(ReadSkinImageSize(data, packed.size(), &size)) << id;
        EXPECT_EQ(size.width, drawn.Width()) << id;
        EXPECT_EQ(size.height, drawn.Height()) << id;
        PixelBuffer decoded;
        ASSERT_TRUE(DecodeSkinImage(data, packed.size(), &decoded)) << id;
        EXPECT_EQ(test::FirstDifference(decoded, drawn), "") << id;
    }
}

// A 3 x 2 picture packed as the generator packs it.
std::string Packed(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels) {
    // The header takes 12 bytes: four of magic, then width and height, least significant byte
    // first, so a width of 3 becomes 03 00 00 00.
    std::string out = "SKZ1";
    for (uint32_t value : {width, height})
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    // Pixels take four bytes each, low byte first: 0x123456 is stored as 56 34 12 00. The pixel
    // count is not checked against width and height, which lets the refusal cases build headers
    // that disagree with their data.
    std::vector<uint8_t> raw;
    for (uint32_t p : pixels)
        for (int i = 0; i < 4; ++i)
            raw.push_back(static_cast<uint8_t>((p >> (8 * i)) & 0xFF));
    // compress2 reads size as the room available and writes the real length back, so the stream
    // starts at the worst-case size and is cut afterwards.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string stream(size, '\0');
    // EXPECT and not ASSERT, because a fatal googletest assertion needs a function that returns
    // void.
    EXPECT_EQ(
        compress2(reinterpret_cast<Bytef*>(&stream[0]), &size, raw.data(), static_cast<uLong>(raw.size()), 9),
        Z_OK);
    stream.resize(size);
    return out + stream;
}

bool Decode(const std::string& packed, PixelBuffer* out) {
    return DecodeSkinImage(reinterpret_cast<const uint8_t*>(packed.data()), packed.size(), out);
}

TEST(SkinImageTest, DecodesRowsTopDownAsRgb) {
    // Values run row by row, index = y * 3 + x, so 0x123456 at index 3 belongs at (0, 1). Flipped
    // rows or swapped red and blue would fail the checks below.
    const std::vector<uint32_t> pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
    PixelBuffer out;
    ASSERT_TRUE(Decode(Packed(3, 2, pixels), &out));
    ASSERT_EQ(out.Width(), 3);
    ASSERT_EQ(out.Height(), 2);
    EXPECT_EQ(out.At(0, 0), 0xFF0000u);
    EXPECT_EQ(out.At(2, 0), 0x0000FFu);
    EXPECT_EQ(out.At(0, 1), 0x123456u);
}

TEST(SkinImageTest, RefusesDamagedData) {
    const std::vector<uint32_t> six(6, 0xABCDEF);
    const std::string good = Packed(3, 2, six);
    std::string badMagic = good;
    badMagic[3] = '2';
    std::string damaged = good;
    // Bytes 12 and 13 are the zlib header, so index 14 is the first byte after it.
    damaged[14] = static_cast<char>(damaged[14] ^ 0x55);  // inside the deflate stream
    // The 3 x 3 header asks for 36 bytes of pixels and the 2 x 2 one for 16, while six pixels give
    // 24.
    struct Case {
        const char* what;
        std::string data;
    } cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 12)},
        {"wrong magic", badMagic},
        {"truncated stream", good.substr(0, good.size() - 5)},
        {"trailing bytes", good + "x"},
        {"damaged stream", damaged},
        {"fewer pixels than the header says", Packed(3, 3, six)},
        {"more pixels than the header says", Packed(2, 2, six)},
        {"zero width", Packed(0, 2, {})},
        {"absurd size", Packed(100000, 1, six)},
    };
    for (const Case& c : cases) {
        // A marker picture, so that a refused decode which had already written to its output is
        // noticed.
        PixelBuffer out(1, 1, 0x777777);
        EXPECT_FALSE(Decode(c.data, &out)) << c.what;
        EXPECT_EQ(out.Width(), 1) << c.what;  // left alone
        EXPECT_EQ(out.At(0, 0), 0x777777u) << c.what;
    }
}

}  // namespace
}  // namespace lm
