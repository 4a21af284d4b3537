/*
 * Derives speed, percent, status and remaining time from byte counts and a millisecond clock
 * supplied by the caller. SpeedSampler and TimeLeftEstimator each remember their previous sample
 * and start over when the byte count falls; the other functions keep no state. Elapsed times are
 * unsigned differences, so they stay right when the 32-bit clock wraps.
 */
#include "controller/ProgressTexts.h"

#include <algorithm>
#include <cmath>

#include "system/NumberText.h"
#include "system/Strings.h"

namespace lm {

namespace {

constexpr uint32_t kSpeedPeriodMs = 1000;
constexpr uint32_t kRatePeriodMs = 500;  // shortest time between two rate samples
// A step in speed is about 63 percent absorbed after this long.
constexpr double kRateTimeConstantMs = 8000;
constexpr uint32_t kSteadyAfterMs = 3000;

}  // namespace

uint32_t SpeedSampler::Sample(uint64_t downloaded, uint32_t nowMs) {
    if (!sampled_ || downloaded < lastBytes_) {
        sampled_ = true;
        lastBytes_ = downloaded;
        lastMs_ = nowMs;
        shown_ = 0;
        return shown_;
    }
    const uint32_t elapsed = nowMs - lastMs_;
    // A speed of 0 does not wait out the period, so the first bytes show up at the next look.
    if (elapsed == 0 || (elapsed <= kSpeedPeriodMs && shown_ != 0))
        return shown_;
    // Multiplying before dividing keeps the fraction: 500 bytes in 2,000 ms give 250 per second.
    const uint64_t perSecond = (downloaded - lastBytes_) * 1000 / elapsed;
    shown_ = static_cast<uint32_t>(std::min<uint64_t>(perSecond, UINT32_MAX));
    lastBytes_ = downloaded;
    lastMs_ = nowMs;
    return shown_;
}

ProgressReadout ReadProgress(uint64_t downloaded, uint64_t total, uint32_t speedShown) {
    ProgressReadout readout;
    if (downloaded > 0 && downloaded < total) {
        const double exact =
            std::clamp(static_cast<double>(downloaded) * 100.0 / static_cast<double>(total), 0.0, 100.0);
        readout.numbers = true;
        readout.statusKey = kDownloadingKey;
        readout.percent = static_cast<int>(exact);
        // The text rounds while the number truncates: 996 of 1,000 bytes give "100%" but percent
        // 99.
        readout.percentText = StrFormat("%.0f%s", exact, "%");
        readout.speedText = SizeText(speedShown) + "/s";
    } else {
        // A known total reaches this with nothing received yet or with everything received; both
        // show the checking text.
        readout.statusKey = total != 0 ? kCheckingKey : kGatheringKey;
    }
    return readout;
}

int32_t AverageSpeed(uint64_t downloaded, uint32_t startMs, uint32_t nowMs) {
    const uint32_t elapsed = nowMs - startMs;
    // A start time of 0 stands for "not started", and the second test prevents a division by zero.
    if (startMs == 0 || elapsed == 0)
        return 0;
    return static_cast<int32_t>(std::min<uint64_t>(downloaded * 1000 / elapsed, INT32_MAX));
}

void TimeLeftEstimator::Observe(uint64_t downloaded, uint64_t total, uint32_t nowMs) {
    // A changed total also discards the rate, since it points to a different download.
    if (!sampled_ || downloaded < lastBytes_ || total != total_) {
        *this = TimeLeftEstimator();
        sampled_ = true;
        lastBytes_ = downloaded;
        total_ = total;
        lastMs_ = nowMs;
        left_ = total > downloaded ? total - downloaded : 0;
        return;
    }
    const uint32_t elapsed = nowMs - lastMs_;
    // The previous sample stays as the base, so bytes from short intervals count in the next one.
    if (elapsed < kRatePeriodMs)
        return;
    const double sample = static_cast<double>(downloaded - lastBytes_) * 1000.0 / elapsed;
    // Weighting by elapsed time makes smoothing independent of how often this is called. After
    // 1,000 ms the weight is about 0.12, so a rate of 1,000 and a sample of 2,000 give about
    // 1,118.
    const double weight = 1.0 - std::exp(-static_cast<double>(elapsed) / kRateTimeConstantMs);
    // The first sample is taken whole; blending it with the initial 0 would make the rate start
    // far too low.
    rate_ = observedMs_ == 0 ? sample : rate_ + weight * (sample - rate_);
    observedMs_ += elapsed;
    lastBytes_ = downloaded;
    lastMs_ = nowMs;
    left_ = total > downloaded ? total - downloaded : 0;
}

int TimeLeftEstimator::SecondsLeft() const {
    if (observedMs_ < kSteadyAfterMs || rate_ < 1.0 || total_ == 0 || left_ == 0)
        return -1;
    const double seconds = std::ceil(static_cast<double>(left_) / rate_);
    // The cap also keeps the conversion to int in range when much is left at a very low rate.
    return static_cast<int>(std::min(seconds, 359999.0));
}

std::wstring TimeLeftText(const std::wstring& pattern, int seconds) {
    return ReplaceAll(pattern, L"XXX", std::to_wstring(seconds));
}

}  // namespace lm
