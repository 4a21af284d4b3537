// The progress page's numbers: the speed shown (safe in the first second and
// when a download starts again), the percent and status line, the average
// speed and the smoothed time left.
#include <gtest/gtest.h>

#include "controller/ProgressTexts.h"

namespace lm {
namespace {

TEST(SpeedSamplerTest, RenewsOncePerSecondAndNeverDividesByZero) {
    SpeedSampler sampler;
    struct Step {
        uint32_t nowMs;
        uint64_t bytes;
        uint32_t shown;
    };
    const Step steps[] = {
        {1000, 0, 0},        // the first look only samples
        {1000, 100, 0},      // no time has passed: no speed yet
        {1250, 512, 2048},   // while it is 0 the speed is renewed at every look, also under a second
        {1500, 1024, 2048},  // under a second since the sample: kept
        {2300, 1536, 975},   // 1024 bytes in 1050 ms
        {2400, 10, 0},       // a new attempt starts from 0 bytes
    };
    for (const Step& step : steps)
        EXPECT_EQ(sampler.Sample(step.bytes, step.nowMs), step.shown) << step.nowMs;
}

TEST(ProgressReadoutTest, NumbersOnlyWhileBytesArrive) {
    struct Case {
        uint64_t downloaded;
        uint64_t total;
        uint32_t speed;
        bool numbers;
        int key;
        int percent;
        const char* percentText;
        const char* speedText;
    };
    const Case cases[] = {
        {0, 0, 0, false, kGatheringKey, 0, "", ""},
        {0, 100, 0, false, kCheckingKey, 0, "", ""},
        {5, 0, 2048, false, kGatheringKey, 0, "", ""},  // bytes before the size is known
        {100, 100, 0, false, kCheckingKey, 0, "", ""},  // all there: the check runs
        {25, 100, 512, true, kDownloadingKey, 25, "25%", "512Byte/s"},
        {2, 3, 1024, true, kDownloadingKey, 66, "67%", "1024Byte/s"},
        {1, 300, 1025, true, kDownloadingKey, 0, "0%", "1.00KB/s"},
        {1, 2, 1048576, true, kDownloadingKey, 50, "50%", "1024.00KB/s"},
        {1, 2, 1048577, true, kDownloadingKey, 50, "50%", "1.00MB/s"},
        {5000000000ull, 6000000000ull, 0, true, kDownloadingKey, 83, "83%", "0Byte/s"},  // beyond 32 bits
    };
    for (const Case& c : cases) {
        const ProgressReadout readout = ReadProgress(c.downloaded, c.total, c.speed);
        EXPECT_EQ(readout.numbers, c.numbers) << c.downloaded << "/" << c.total;
        EXPECT_EQ(readout.statusKey, c.key) << c.downloaded << "/" << c.total;
        EXPECT_EQ(readout.percent, c.percent) << c.downloaded << "/" << c.total;
        EXPECT_EQ(readout.percentText, c.percentText) << c.downloaded << "/" << c.total;
        EXPECT_EQ(readout.speedText, c.speedText) << c.downloaded << "/" << c.total;
    }
}

TEST(ProgressReadoutTest, AverageSpeedIsSafeInTheFirstSecond) {
    EXPECT_EQ(AverageSpeed(5000, 0, 9000), 0);     // the transfer has not started
    EXPECT_EQ(AverageSpeed(5000, 1000, 1000), 0);  // no time has passed
    EXPECT_EQ(AverageSpeed(1000, 1000, 1500), 2000);
    EXPECT_EQ(AverageSpeed(10000, 1000, 11000), 1000);
    EXPECT_EQ(AverageSpeed(100, 0xFFFFFF00u, 0x00000100u), 195);  // across the tick counter's wrap
}

TEST(TimeLeftTest, KnownOnceTheRateIsSteady) {
    TimeLeftEstimator eta;
    constexpr uint64_t kMiB = 1048576;
    const uint64_t total = 100 * kMiB;
    uint64_t bytes = 0;
    uint32_t now = 5000;
    eta.Observe(bytes, total, now);
    for (int i = 0; i < 5; ++i) {
        bytes += kMiB / 2;
        now += 500;
        eta.Observe(bytes, total, now);
        EXPECT_EQ(eta.SecondsLeft(), -1) << i;  // under three seconds of samples
    }
    bytes += kMiB / 2;
    now += 500;
    eta.Observe(bytes, total, now);
    EXPECT_EQ(eta.SecondsLeft(), 97);  // 97 MiB left at 1 MiB/s

    // A burst moves the estimate only a little.
    bytes += 10 * kMiB;
    now += 1000;
    eta.Observe(bytes, total, now);
    EXPECT_NEAR(eta.Rate(), (1 + 0.1175 * 9) * kMiB, 0.01 * kMiB);
    EXPECT_GT(eta.SecondsLeft(), 40);

    // A new attempt, an unknown size or nothing left: unknown.
    eta.Observe(0, total, now + 500);
    EXPECT_EQ(eta.SecondsLeft(), -1);
    TimeLeftEstimator unknownSize;
    for (uint32_t t = 0; t <= 5000; t += 500)
        unknownSize.Observe(t * 100ull, 0, t);
    EXPECT_EQ(unknownSize.SecondsLeft(), -1);
    TimeLeftEstimator done;
    for (uint32_t t = 0; t <= 5000; t += 500)
        done.Observe(t * 100ull, 500000, t);
    EXPECT_EQ(done.SecondsLeft(), -1);
}

TEST(TimeLeftTest, TextFillsInTheSeconds) {
    EXPECT_EQ(TimeLeftText(L"About XXX seconds left", 42), L"About 42 seconds left");
}

}  // namespace
}  // namespace lm
