// The drop shadow's picture for the setup window's size and default look.
#include <gtest/gtest.h>

#include "ui/kit/ShadowComposer.h"

namespace lm {
namespace {

int Alpha(const PixelBuffer& picture, int x, int y) {
    return static_cast<int>(picture.At(x, y) >> 24);
}

class ShadowComposerTest : public ::testing::Test {
protected:
    static PixelBuffer Compose(const ShadowParams& params) {
        return ComposeShadow(SpansFromRects({{0, 0, 622, 405}}, 622, 405), 622, params);
    }
};

TEST_F(ShadowComposerTest, DefaultShadowOfTheSetupWindow) {
    const PixelBuffer shadow = Compose(ShadowParams{});
    ASSERT_EQ(shadow.Width(), 682);
    ASSERT_EQ(shadow.Height(), 465);
    // The window spans x 30..651, y 30..434 of the picture.
    EXPECT_EQ(Alpha(shadow, 29, 200), 29);  // one pixel out: (1 - 1/31) x 30
    EXPECT_EQ(Alpha(shadow, 652, 200), 29);
    EXPECT_EQ(Alpha(shadow, 300, 29), 29);
    EXPECT_EQ(Alpha(shadow, 300, 435), 29);
    EXPECT_EQ(Alpha(shadow, 0, 200), 0);  // 30 pixels out: faded away
    EXPECT_EQ(Alpha(shadow, 0, 0), 0);
    // The band fades steadily outwards, on every side.
    for (int d = 1; d < 30; ++d) {
        EXPECT_GE(Alpha(shadow, 30 - d, 200), Alpha(shadow, 29 - d, 200)) << d;
        EXPECT_GE(Alpha(shadow, 300, 434 + d), Alpha(shadow, 300, 435 + d)) << d;
    }
    // Corners are rounded: the diagonal fades faster than the sides.
    EXPECT_LT(Alpha(shadow, 15, 15), Alpha(shadow, 15, 200));
    // Premultiplied colour 0x323232 at alpha 29.
    EXPECT_EQ(shadow.At(29, 200), (29u << 24) | (0x32u * 29 / 255) * 0x010101u);
}

TEST_F(ShadowComposerTest, HoleUnderTheWindowIsTransparent) {
    for (const ShadowParams& params : {ShadowParams{}, ShadowParams{30, 30, 30, 0x323232, 6, 8}}) {
        const PixelBuffer shadow = Compose(params);
        const int left = 30 - params.xOffset;
        const int top = 30 - params.yOffset;
        int covered = 0;
        for (int y = top; y < top + 405; ++y)
            for (int x = left; x < left + 622; ++x)
                covered += shadow.At(x, y) != 0 ? 1 : 0;
        EXPECT_EQ(covered, 0) << params.xOffset;
    }
}

TEST_F(ShadowComposerTest, OffsetShadowShowsFullDarknessBesideTheWindow) {
    const ShadowParams params{30, 30, 40, 0x323232, 6, 8};
    const PixelBuffer shadow = Compose(params);
    // Right of the window (x 24..645) but inside the shifted shape (x 30..651).
    EXPECT_EQ(Alpha(shadow, 648, 200), 40);
    // The band outside stays where the shape is; only the hole moves with the offsets.
    const PixelBuffer plain = Compose(ShadowParams{30, 30, 40});
    EXPECT_EQ(Alpha(shadow, 20, 200), Alpha(plain, 20, 200));
    EXPECT_EQ(Alpha(plain, 648, 200), 0);
}

TEST_F(ShadowComposerTest, SharperThanWideErodesTheShape) {
    const PixelBuffer soft = Compose(ShadowParams{10, 10, 30});
    const PixelBuffer eroded = Compose(ShadowParams{10, 20, 30});
    ASSERT_EQ(soft.Width(), 642);
    ASSERT_EQ(eroded.Width(), 642);
    // Just outside the window the eroded shadow is fainter: its edge moved 10 pixels in.
    EXPECT_LT(Alpha(eroded, 9, 200), Alpha(soft, 9, 200));
    EXPECT_GT(Alpha(eroded, 9, 200), 0);
}

TEST(ShadowSpansTest, SpansCoverEveryRectangleOfARegion) {
    // A window with its top corners cut: row 0 spans 2..7, the rest 0..9.
    const std::vector<RowSpan> rows = SpansFromRects({{2, 0, 8, 1}, {0, 1, 10, 4}, {-3, 6, 2, 40}}, 10, 8);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].left, 2);
    EXPECT_EQ(rows[0].right, 7);
    EXPECT_EQ(rows[3].right, 9);
    EXPECT_TRUE(rows[4].Empty());
    EXPECT_EQ(rows[7].left, 0);  // clipped to the window
    EXPECT_EQ(rows[7].right, 1);
}

}  // namespace
}  // namespace lm
