#include <gtest/gtest.h>

#include "ui/kit/PixelBuffer.h"

namespace lm {
namespace {

TEST(PixelBufferTest, FillAndClippedRectangles) {
    PixelBuffer picture(4, 3, 0x111111);
    EXPECT_EQ(picture.At(3, 2), 0x111111u);
    picture.FillRect({-5, 1, 2, 10}, 0x222222);  // clipped to columns 0-1, rows 1-2
    EXPECT_EQ(picture.At(0, 0), 0x111111u);
    EXPECT_EQ(picture.At(1, 2), 0x222222u);
    EXPECT_EQ(picture.At(2, 2), 0x111111u);
    picture.FillRect({3, 0, 1, 3}, 0x333333);  // empty: nothing
    picture.Fill(0x444444);
    EXPECT_EQ(picture.At(1, 1), 0x444444u);
}

TEST(PixelBufferTest, BlitsAreClippedOnEverySide) {
    PixelBuffer source(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            source.Set(x, y, static_cast<uint32_t>(10 * y + x + 1));
    PixelBuffer target(4, 4, 0);
    target.Blit(source, -1, -2);  // only source (1..2, 2) lands, at (0..1, 0)
    EXPECT_EQ(target.At(0, 0), 22u);
    EXPECT_EQ(target.At(1, 0), 23u);
    EXPECT_EQ(target.At(2, 0), 0u);
    EXPECT_EQ(target.At(0, 1), 0u);

    PixelBuffer corner(4, 4, 0);
    corner.Blit(source, {1, 1, 9, 9}, 2, 2);  // a source rectangle larger than the source
    EXPECT_EQ(corner.At(2, 2), 12u);
    EXPECT_EQ(corner.At(3, 3), 23u);
    EXPECT_EQ(corner.At(1, 1), 0u);
}

TEST(PixelBufferTest, KeyedBlitLeavesOutTheKeyColour) {
    PixelBuffer source(2, 1);
    source.Set(0, 0, 0x42237E);
    source.Set(1, 0, 0xFFFFFF);
    PixelBuffer target(2, 1, 0x000001);
    target.BlitKeyed(source, 0, 0, 0x42237E);
    EXPECT_EQ(target.At(0, 0), 0x000001u);
    EXPECT_EQ(target.At(1, 0), 0xFFFFFFu);
}

TEST(PixelBufferTest, ColourOrdersConvert) {
    static_assert(RgbFromColorRef(0xFDFBF7) == 0xF7FBFD);  // COLORREF 0x00BBGGRR -> 0x00RRGGBB
    static_assert(ColorRefFromRgb(RgbFromColorRef(0xB5474A)) == 0xB5474A);
}

}  // namespace
}  // namespace lm
