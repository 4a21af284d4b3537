// The installation animation's ripple: grey rings that spread from a point
// near the bottom of the window and fade, and a disc of the finish page's
// background that grows with the full installer's progress. Everything is a
// function of the time and the progress passed in, so frames are tested
// natively; the animation thread only supplies the clock.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/kit/PixelBuffer.h"

namespace lm {

constexpr int kRippleCentreX = 311;  // width / 2
constexpr int kRippleCentreY = 355;  // height - 50
// The finish disc: from kDiscMinRadius at 0 per mille to kDiscMaxRadius (the
// distance to the window's corner, truncated) at 1000.
constexpr int kDiscMinRadius = 15;
constexpr int kDiscMaxRadius = 471;
// While the disc is smaller than the distance to the product picture's corner,
// the picture stays drawn over the ripple.
constexpr int kPictureCornerDistance = 365;
constexpr uint32_t kRippleGrey = 0x999999;
constexpr int kBandColourCount = 1024;

// The expanding rings, oldest first.
class RippleRings {
public:
    struct Ring {
        double radius;    // pixels
        double strength;  // how far the band inside it is blended towards grey
    };

    // Adds a ring when there is none or the newest is 700 ms old or more, and
    // drops the rings 5000 ms old or more.
    void Advance(uint32_t nowMs);
    // The live rings at `nowMs`: radius age x 0.178; strength 0.05 until the
    // last 2000 ms of the ring's life, then falling to 0.
    std::vector<Ring> Live(uint32_t nowMs) const;
    void Clear() { starts_.clear(); }

private:
    std::vector<uint32_t> starts_;  // oldest first
};

// The colour of every whole distance 0..1023 from the centre for these rings
// (oldest first): white outside the oldest ring, each band further in blended
// once more towards grey by its ring's strength, the inside of the newest ring
// by 0.05 more.
using BandColours = std::array<uint32_t, kBandColourCount>;
void MakeBandColours(const std::vector<RippleRings::Ring>& rings, BandColours& out);

// One channel-wise blend: s x grey + (1 - s) x colour, truncated.
uint32_t BlendTowards(uint32_t colour, uint32_t target, double strength);

// The disc's target radius for a per mille value (clamped to 0..1000), and one
// frame's step towards it: growing by at most one pixel, shrinking at once.
int DiscTarget(uint32_t permille);
int NextDiscRadius(int radius, int target);

// The window-sized ripple picture; the distance of every pixel from the
// centre is worked out once.
class RippleCanvas {
public:
    RippleCanvas(int width, int height);

    // `frame` (width x height): every pixel the band colour of its distance;
    // the plain product picture (without its pure white) at the picture's place
    // while the disc is small; then the finish background inside the disc,
    // mixed with the ripple on the disc's last pixel ring.
    void Compose(PixelBuffer& frame, const BandColours& bands, int discRadius, const PixelBuffer& finish,
                 const PixelBuffer& picture) const;

private:
    int width_;
    int height_;
    std::vector<uint16_t> whole_;  // floor(distance)
    std::vector<float> fraction_;  // distance - floor(distance)
};

}  // namespace lm
