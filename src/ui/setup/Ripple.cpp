/*
 * Computes the animation's frames from times and a disc radius. RippleRings keeps the start times,
 * Live turns them into radii and strengths, and MakeBandColours makes a colour table by distance
 * from those. RippleCanvas holds each pixel's distance, so Compose needs a table lookup per pixel
 * and no square root. Advance has to run as time passes, since Live adds no rings itself.
 */
#include "ui/setup/Ripple.h"

#include <algorithm>
#include <cmath>

#include "ui/setup/ProgressRing.h"

namespace lm {

namespace {

constexpr uint32_t kRingIntervalMs = 700;
constexpr uint32_t kRingLifeMs = 5000;
constexpr uint32_t kRingFadeMs = 2000;  // the last part of a ring's life, in which it fades
constexpr double kRingSpeed = 0.178;    // pixels per millisecond
constexpr double kRingStrength = 0.05;
constexpr double kFadePerMs = 0.000025;
constexpr double kInnerStrength = 0.05;
constexpr uint32_t kWhite = 0xFFFFFF;

uint32_t Channel(uint32_t colour, int shift) {
    return (colour >> shift) & 0xFF;
}

}  // namespace

void RippleRings::Advance(uint32_t nowMs) {
    // Unsigned subtraction keeps the age right when the tick counter wraps: a start of 0xFFFFFF00
    // and a time of 0x100 give 512 ms. Old rings go first, so the test below sees whether one is
    // left. Starts lie at least 700 ms apart, so at most eight rings live at once.
    starts_.erase(std::remove_if(starts_.begin(), starts_.end(),
                                 [nowMs](uint32_t start) { return nowMs - start >= kRingLifeMs; }),
                  starts_.end());
    if (starts_.empty() || nowMs - starts_.back() >= kRingIntervalMs)
        starts_.push_back(nowMs);
}

std::vector<RippleRings::Ring> RippleRings::Live(uint32_t nowMs) const {
    std::vector<Ring> rings;
    for (uint32_t start : starts_) {
        const uint32_t age = nowMs - start;
        if (age >= kRingLifeMs)
            continue;
        const uint32_t left = kRingLifeMs - age;
        // The fade joins on without a jump: 2000 ms x 0.000025 is the full 0.05. At age 4000, 1000
        // ms are left and the strength is 0.025.
        const double strength = left > kRingFadeMs ? kRingStrength : left * kFadePerMs;
        rings.push_back({age * kRingSpeed, strength});
    }
    return rings;
}

uint32_t BlendTowards(uint32_t colour, uint32_t target, double strength) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double mixed = strength * Channel(target, shift) + (1.0 - strength) * Channel(colour, shift);
        // The cast truncates: white towards 0x99 at 0.05 is 249.9 and becomes 249. Strength must
        // lie in 0 to 1, or a channel could spill into its neighbour.
        out |= static_cast<uint32_t>(mixed) << shift;
    }
    return out;
}

void MakeBandColours(const std::vector<RippleRings::Ring>& rings, BandColours& out) {
    out.fill(kWhite);
    if (rings.empty())
        return;
    // c[0] = white, c[i + 1] = c[i] blended by ring i's strength.
    std::vector<uint32_t> c(rings.size() + 1, kWhite);
    for (size_t i = 0; i < rings.size(); ++i)
        c[i + 1] = BlendTowards(c[i], kRippleGrey, rings[i].strength);
    const uint32_t inner = BlendTowards(c.back(), kRippleGrey, kInnerStrength);
    for (int d = 0; d < kBandColourCount; ++d) {
        if (d >= rings[0].radius)
            continue;  // outside the oldest ring: white
        uint32_t colour = inner;
        // The band between ring i and ring i - 1 takes c[i + 1].
        for (size_t i = 1; i < rings.size(); ++i) {
            // Radii fall from the oldest ring to the newest, so the first ring that d has reached
            // decides the band. With radii 300 and 100, distance 200 takes c[2] and distance 50
            // keeps the inner colour.
            if (d >= rings[i].radius) {
                colour = c[i + 1];
                break;
            }
        }
        out[static_cast<size_t>(d)] = colour;
    }
}

int DiscTarget(uint32_t permille) {
    const int value = static_cast<int>(std::min<uint32_t>(permille, 1000));
    // Multiplied before dividing, as 456 / 1000 would be 0 in integers. 500 per mille gives 228 +
    // 15 = 243.
    return (kDiscMaxRadius - kDiscMinRadius) * value / 1000 + kDiscMinRadius;
}

int NextDiscRadius(int radius, int target) {
    return target > radius ? radius + 1 : target;
}

RippleCanvas::RippleCanvas(int width, int height) : width_(width), height_(height) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    whole_.resize(count);
    fraction_.resize(count);
    // The index runs row by row, the order in which Compose walks the frame's pixels.
    size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, ++i) {
            const double dx = x - kRippleCentreX;
            const double dy = y - kRippleCentreY;
            const double distance = std::sqrt(dx * dx + dy * dy);
            const double whole = std::floor(distance);
            // Capped to what 16 bits hold; the cast of a larger value would be undefined.
            whole_[i] = static_cast<uint16_t>(std::min(whole, 65535.0));
            fraction_[i] = static_cast<float>(distance - whole);
        }
    }
}

void RippleCanvas::Compose(PixelBuffer& frame, const BandColours& bands, int discRadius,
                           const PixelBuffer& finish, const PixelBuffer& picture) const {
    if (frame.Width() != width_ || frame.Height() != height_)
        frame = PixelBuffer(width_, height_);
    uint32_t* pixels = frame.Data();
    const size_t count = whole_.size();
    // Distances past the table's end take its last entry.
    for (size_t i = 0; i < count; ++i)
        pixels[i] = bands[std::min<size_t>(whole_[i], kBandColourCount - 1)];

    // Drawn before the disc, so the growing disc covers the picture's pixels too.
    if (discRadius < kPictureCornerDistance)
        frame.BlitKeyed(picture, kPictureX, kPictureY, kWhite);

    // The loop below uses one index for both pictures, so their sizes must agree.
    if (finish.Width() != width_ || finish.Height() != height_)
        return;  // no finish background: the ripple alone
    const uint32_t* revealed = finish.Data();
    for (size_t i = 0; i < count; ++i) {
        const int whole = whole_[i];
        // With a radius of 100, distances 0 to 98 show the finish page, 99 is mixed and 100
        // onwards stays ripple.
        if (whole + 1 < discRadius) {
            pixels[i] = revealed[i];
        } else if (whole + 1 == discRadius) {
            // The disc's edge: the finish pixel fades into the ripple over one pixel.
            const double f = fraction_[i];
            uint32_t mixed = 0;
            for (int shift : {16, 8, 0}) {
                const double value = (1.0 - f) * Channel(revealed[i], shift) + f * Channel(pixels[i], shift);
                mixed |= static_cast<uint32_t>(value) << shift;
            }
            pixels[i] = mixed;
        }
    }
}

}  // namespace lm
