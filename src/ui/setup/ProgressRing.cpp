/*
 * Turns a percent into a base picture and a list of rectangles to take from the other picture,
 * then draws them. ComposeProgressRing lays down the background, the base and the cover pieces in
 * that order, each over the last. No state is kept, so any percent can follow any other.
 */
#include "ui/setup/ProgressRing.h"

#include <algorithm>
#include <cmath>

namespace lm {

namespace {

constexpr int kHalf = 155;    // h: the centre row and column on the upper-left side
constexpr int kCentre = 156;  // c: the radius the angle is projected with
constexpr int kLast = kPictureSize - 1;
constexpr double kTwoPi = 6.283185307179586;

// floor(f(theta) * c); the products are never negative here.
int Project(double value) {
    return static_cast<int>(value * kCentre);
}

// Inclusive bounds to a rectangle; nothing when either range is empty.
void Add(std::vector<Rect>& cover, int x0, int x1, int y0, int y1) {
    if (x1 >= x0 && y1 >= y0)
        cover.push_back({x0, y0, x1 + 1, y1 + 1});
}

}  // namespace

RingReveal RingRevealFor(int percent) {
    const int p = std::clamp(percent, 0, 100);
    RingReveal reveal;
    if (p < 25) {
        const double theta = p * kTwoPi / 100;
        // At 10 percent the sine gives 91 and the cosine 126, so columns 65 to 155 of rows 281 to
        // 310 are ringed. At 0 both ranges are empty and Add drops the rectangle.
        Add(reveal.cover, kCentre - Project(std::sin(theta)), kCentre - 1, kHalf + Project(std::cos(theta)),
            kLast);
    } else if (p < 50) {
        const double theta = (p - 25) * kTwoPi / 100;
        Add(reveal.cover, 0, kCentre - Project(std::cos(theta)) - 1, kHalf - Project(std::sin(theta)),
            kHalf - 1);
        // The lower left quarter is complete from 25 percent on. The growing part above ends at
        // row 154, so the two meet without overlapping.
        Add(reveal.cover, 0, kHalf, kHalf, kLast);
    } else if (p < 75) {
        reveal.ringedBase = true;
        const double theta = (75 - p) * kTwoPi / 100;
        Add(reveal.cover, kCentre + Project(std::cos(theta)), kLast, kCentre - Project(std::sin(theta)),
            kCentre - 2);
        // The lower right quarter is still wholly to come, so the unringed picture covers it until
        // 75 percent.
        Add(reveal.cover, kCentre, kLast, kHalf, kLast);
    } else if (p < 100) {
        reveal.ringedBase = true;
        const double theta = (100 - p) * kTwoPi / 100;
        // At 75 percent the sine is 1 and the sum is 311, one past the last column, hence the
        // limit.
        Add(reveal.cover, kCentre, std::min(kHalf + Project(std::sin(theta)), kLast),
            kHalf + Project(std::cos(theta)), kLast);
    } else {
        reveal.ringedBase = true;
    }
    return reveal;
}

void ComposeProgressRing(PixelBuffer& out, const PixelBuffer& background, const PixelBuffer& plain,
                         const PixelBuffer& ringed, int percent) {
    out.Blit(background, 0, 0);
    const RingReveal reveal = RingRevealFor(percent);
    const PixelBuffer& base = reveal.ringedBase ? ringed : plain;
    const PixelBuffer& other = reveal.ringedBase ? plain : ringed;
    out.Blit(base, kPictureX, kPictureY);
    for (const Rect& part : reveal.cover)
        out.Blit(other, part, kPictureX + part.left, kPictureY + part.top);
}

}  // namespace lm
