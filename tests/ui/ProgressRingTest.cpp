// The download's progress ring on two flat test pictures: counting the ringed
// picture's pixels tells exactly how much of the ring each percent reveals.
#include <gtest/gtest.h>

#include "ui/setup/ProgressRing.h"
#include "ui/setup/SetupLayout.h"

namespace lm {
namespace {

constexpr uint32_t kBackground = 0xFFFFFF;
constexpr uint32_t kPlain = 0x000001;
constexpr uint32_t kRinged = 0x000002;
constexpr int kWhole = kPictureSize * kPictureSize;  // 96,721

int Count(const PixelBuffer& picture, uint32_t pixel) {
    int n = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            n += picture.At(x, y) == pixel ? 1 : 0;
    return n;
}

class ProgressRingTest : public ::testing::Test {
protected:
    PixelBuffer Compose(int percent) {
        PixelBuffer out(kSetupWidth, kSetupHeight);
        ComposeProgressRing(out, background_, plain_, ringed_, percent);
        return out;
    }
    // A pixel of the picture, in picture coordinates.
    static uint32_t At(const PixelBuffer& page, int x, int y) {
        return page.At(kPictureX + x, kPictureY + y);
    }

    PixelBuffer background_{kSetupWidth, kSetupHeight, kBackground};
    PixelBuffer plain_{kPictureSize, kPictureSize, kPlain};
    PixelBuffer ringed_{kPictureSize, kPictureSize, kRinged};
};

TEST_F(ProgressRingTest, RevealedAreaFollowsThePercent) {
    struct Case {
        int percent;
        int ringed;  // pixels taken from the ringed picture
    };
    const Case cases[] = {
        {0, 0},
        {24, 155 * 147},           // x 1..155, y 164..310: nearly the lower-left quarter
        {25, 156 * 156},           // the lower-left quarter
        {50, 156 * kPictureSize},  // the left half
        {74, kWhole - 155 * 156},  // all but the lower-right quarter
        {75, kWhole - 155 * 156},
        {99, kWhole - 9},  // a 9 x 1 strip right of the bottom centre is left
        {100, kWhole},
        {-5, 0},  // out of range: the nearest end
        {130, kWhole},
    };
    for (const Case& c : cases) {
        const PixelBuffer page = Compose(c.percent);
        EXPECT_EQ(Count(page, kRinged), c.ringed) << c.percent;
        EXPECT_EQ(Count(page, kPlain), kWhole - c.ringed) << c.percent;
        EXPECT_EQ(Count(page, kBackground), kSetupWidth * kSetupHeight - kWhole) << c.percent;
    }
}

// Clockwise from the bottom centre: the lower left first, then the upper left,
// the upper right and the lower right last.
TEST_F(ProgressRingTest, RingGrowsClockwiseFromTheBottomCentre) {
    const PixelBuffer quarter = Compose(25);
    EXPECT_EQ(At(quarter, 10, 300), kRinged);
    EXPECT_EQ(At(quarter, 10, 10), kPlain);
    EXPECT_EQ(At(quarter, 300, 300), kPlain);

    const PixelBuffer half = Compose(50);
    EXPECT_EQ(At(half, 155, 10), kRinged);
    EXPECT_EQ(At(half, 156, 10), kPlain);
    EXPECT_EQ(At(half, 155, 300), kRinged);
    EXPECT_EQ(At(half, 156, 300), kPlain);

    const PixelBuffer threeQuarters = Compose(75);
    EXPECT_EQ(At(threeQuarters, 300, 10), kRinged);
    EXPECT_EQ(At(threeQuarters, 300, 300), kPlain);

    const PixelBuffer almost = Compose(99);
    EXPECT_EQ(At(almost, 160, 310), kPlain);
    EXPECT_EQ(At(almost, 160, 309), kRinged);
}

TEST_F(ProgressRingTest, MissingPicturesLeaveTheBackground) {
    PixelBuffer out(kSetupWidth, kSetupHeight);
    ComposeProgressRing(out, background_, PixelBuffer(), PixelBuffer(), 60);
    EXPECT_EQ(Count(out, kBackground), kSetupWidth * kSetupHeight);
}

}  // namespace
}  // namespace lm
