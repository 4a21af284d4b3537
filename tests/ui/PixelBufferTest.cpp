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

TEST(PixelBufferTest, ScaledKeepsFlatAreasAndBlendsEdges) {
    // A 4 x 2 picture: left half red, right half blue.
    PixelBuffer art(4, 2, 0xFF0000);
    art.FillRect({2, 0, 4, 2}, 0x0000FF);

    const PixelBuffer same = art.Scaled(4, 2);
    ASSERT_EQ(same.Width(), 4);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(same.At(x, 1), art.At(x, 1)) << x;  // its own size changes nothing

    const PixelBuffer up = art.Scaled(8, 4);  // 192 DPI from 96
    ASSERT_EQ(up.Width(), 8);
    ASSERT_EQ(up.Height(), 4);
    EXPECT_EQ(up.At(0, 0), 0xFF0000u);
    EXPECT_EQ(up.At(7, 3), 0x0000FFu);
    // Next to the edge the two colours mix; no channel outside them appears.
    const uint32_t edge = up.At(3, 2);
    EXPECT_NE(edge, 0xFF0000u);
    EXPECT_EQ(edge & 0x00FF00u, 0u);

    const PixelBuffer down = art.Scaled(3, 2);  // 120 DPI from 144-DPI art: a fraction
    EXPECT_EQ(down.At(0, 0), 0xFF0000u);
    EXPECT_EQ(down.At(2, 0), 0x0000FFu);

    EXPECT_TRUE(art.Scaled(0, 5).Empty());
    EXPECT_TRUE(PixelBuffer().Scaled(4, 4).Empty());
}

}  // namespace
}  // namespace lm
