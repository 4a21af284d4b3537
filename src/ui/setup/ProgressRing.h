// The download's progress ring: the product picture without its ring, with the
// ringed picture revealed clockwise from the bottom centre as the percent
// grows (up to 49), then the ringed picture with the unringed one covering
// what is still to come (50 to 99). The regions are whole rectangles per
// quadrant, so the ring fills in steps a user reads as a sweep.
#pragma once

#include <vector>

#include "ui/kit/Geometry.h"
#include "ui/kit/PixelBuffer.h"

namespace lm {

// Where the 311 x 311 product pictures sit in the window (design pixels).
constexpr int kPictureSize = 311;
constexpr int kPictureX = 156;  // width / 2 - picture / 2
constexpr int kPictureY = 24;   // (height - 50 - picture) / 2 + 2

struct RingReveal {
    bool ringedBase = false;  // the picture drawn whole: the ringed one (percent 50 and up)
    // Rectangles of the picture (right and bottom exclusive) taken from the other picture.
    std::vector<Rect> cover;
};

// The reveal for a percent; values outside 0..100 count as the nearest end.
RingReveal RingRevealFor(int percent);

// The progress page's picture: `background` (the window-sized welcome
// background) with the ring of `percent` at the picture's place. `out` keeps
// its size; pictures that are missing leave their part as it was.
void ComposeProgressRing(PixelBuffer& out, const PixelBuffer& background, const PixelBuffer& plain,
                         const PixelBuffer& ringed, int percent);

}  // namespace lm
