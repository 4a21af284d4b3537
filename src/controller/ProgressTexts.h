// The texts under the progress ring and the numbers behind them: the speed
// shown (renewed once a second), the percent, the status line when there are
// no numbers to show, the average speed for the statistics record, and the
// estimated time left from a smoothed rate. Pure arithmetic with the clock
// passed in, safe in the first second of a download and with unknown sizes.
#pragma once

#include <cstdint>
#include <string>

#include "localisation/StringKeys.h"

namespace lm {

// The speed shown: renewed when more than 1000 ms have passed since the last
// sample, or at every look while it is still 0. A look without time passed, a
// first look and a download that starts again take a new sample only.
class SpeedSampler {
public:
    uint32_t Sample(uint64_t downloaded, uint32_t nowMs);
    uint32_t Shown() const { return shown_; }

private:
    bool sampled_ = false;
    uint64_t lastBytes_ = 0;
    uint32_t lastMs_ = 0;
    uint32_t shown_ = 0;
};

// What the progress page writes under the ring.
struct ProgressReadout {
    bool numbers = false;  // speed, percent and key 54; otherwise statusKey alone
    int statusKey = 0;
    int percent = 0;          // truncated, 0..100 (0 without numbers): the statistics' value
    std::string percentText;  // "%.0f%" of the exact percent, 0..100
    std::string speedText;    // "<size>/s"
};
ProgressReadout ReadProgress(uint64_t downloaded, uint64_t total, uint32_t speedShown);

// Average bytes per second since the transfer started; 0 before it started
// and in its first millisecond.
int32_t AverageSpeed(uint64_t downloaded, uint32_t startMs, uint32_t nowMs);

// Seconds left from an exponentially smoothed rate (time constant 8 s). Known
// once three seconds of samples are in and the rate is above 0; unknown again
// when the sizes say nothing is left or a download starts again.
class TimeLeftEstimator {
public:
    void Observe(uint64_t downloaded, uint64_t total, uint32_t nowMs);
    // -1 while unknown.
    int SecondsLeft() const;
    double Rate() const { return rate_; }

private:
    bool sampled_ = false;
    uint64_t lastBytes_ = 0;
    uint64_t total_ = 0;
    uint32_t lastMs_ = 0;
    uint32_t observedMs_ = 0;
    double rate_ = 0;
    uint64_t left_ = 0;
};

// Key 81 with the seconds filled in.
std::wstring TimeLeftText(const std::wstring& pattern, int seconds);

}  // namespace lm
