// The installation animation: the ripple's rings and band colours with the
// time passed in, the finish disc per frame, the frames by phase, the two frame
// buffers between the animation thread and the painter, and the thread itself
// (it idles on other pages and works again after "Try Again").
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "controller/SetupIds.h"
#include "ui/setup/InstallAnimation.h"
#include "ui/setup/ProgressRing.h"
#include "ui/setup/SetupLayout.h"

namespace lm {
namespace {

TEST(RippleTest, RingsAppearEvery700MsGrowAndFade) {
    RippleRings rings;
    rings.Advance(0);
    rings.Advance(699);
    EXPECT_EQ(rings.Live(699).size(), 1u);
    rings.Advance(700);
    auto live = rings.Live(1000);
    ASSERT_EQ(live.size(), 2u);
    EXPECT_DOUBLE_EQ(live[0].radius, 1000 * 0.178);  // oldest first
    EXPECT_DOUBLE_EQ(live[1].radius, 300 * 0.178);
    EXPECT_DOUBLE_EQ(live[0].strength, 0.05);

    // The last 2000 ms of a ring's life: the strength falls to 0.
    live = rings.Live(4000);
    EXPECT_NEAR(live[0].strength, 1000 * 0.000025, 1e-12);
    rings.Advance(5000);  // the first ring is 5000 ms old: gone, and a new one starts
    live = rings.Live(5000);
    ASSERT_EQ(live.size(), 2u);
    EXPECT_DOUBLE_EQ(live[0].radius, 4300 * 0.178);
    EXPECT_DOUBLE_EQ(live[1].radius, 0.0);
}

TEST(RippleTest, BandColoursDarkenInwardsRingByRing) {
    BandColours bands{};
    MakeBandColours({}, bands);
    EXPECT_EQ(bands[0], 0xFFFFFFu);

    // One ring: white outside, and inside the white blended once by its
    // strength and once more by 0.05 (255 -> 249 -> 244).
    MakeBandColours({{100.0, 0.05}}, bands);
    EXPECT_EQ(bands[100], 0xFFFFFFu);
    EXPECT_EQ(bands[99], 0xF4F4F4u);
    EXPECT_EQ(bands[0], 0xF4F4F4u);

    // Two rings: c1 = 249, c2 = 246 (by 0.025); the band between them takes
    // c2, the inside of the newest ring c2 blended by 0.05 (241).
    MakeBandColours({{200.0, 0.05}, {100.0, 0.025}}, bands);
    EXPECT_EQ(bands[1023], 0xFFFFFFu);
    EXPECT_EQ(bands[200], 0xFFFFFFu);
    EXPECT_EQ(bands[199], 0xF6F6F6u);
    EXPECT_EQ(bands[100], 0xF6F6F6u);
    EXPECT_EQ(bands[99], 0xF1F1F1u);
    EXPECT_EQ(BlendTowards(0xFF0000, 0x000000, 0.5), 0x7F0000u);
}

TEST(RippleTest, DiscFollowsThePermilleOnePixelPerFrame) {
    EXPECT_EQ(DiscTarget(0), 15);
    EXPECT_EQ(DiscTarget(500), 243);
    EXPECT_EQ(DiscTarget(1000), 471);
    EXPECT_EQ(DiscTarget(5000), 471);
    EXPECT_EQ(NextDiscRadius(0, 15), 1);
    EXPECT_EQ(NextDiscRadius(14, 15), 15);
    EXPECT_EQ(NextDiscRadius(15, 15), 15);
    EXPECT_EQ(NextDiscRadius(300, 20), 20);  // a new attempt starts small at once
}

TEST(RippleTest, FrameShowsBandsPictureAndTheFinishDisc) {
    RippleCanvas canvas(kSetupWidth, kSetupHeight);
    BandColours bands{};
    bands.fill(0x123456);
    const PixelBuffer finish(kSetupWidth, kSetupHeight, 0x00AA00);
    PixelBuffer picture(kPictureSize, kPictureSize, 0xFFFFFF);
    picture.Set(0, 0, 0x0000FF);
    PixelBuffer frame;

    canvas.Compose(frame, bands, 100, finish, picture);
    ASSERT_EQ(frame.Width(), kSetupWidth);
    EXPECT_EQ(frame.At(kRippleCentreX, kRippleCentreY), 0x00AA00u);        // inside the disc
    EXPECT_EQ(frame.At(kRippleCentreX + 98, kRippleCentreY), 0x00AA00u);   // distance 98
    EXPECT_EQ(frame.At(kRippleCentreX + 150, kRippleCentreY), 0x123456u);  // outside
    EXPECT_EQ(frame.At(kPictureX, kPictureY), 0x0000FFu);      // the picture, while the disc is small
    EXPECT_EQ(frame.At(kPictureX + 1, kPictureY), 0x123456u);  // without its white
    // Distance 99.5: half finish, half ripple.
    const uint32_t edge = frame.At(kRippleCentreX + 99, kRippleCentreY + 10);
    EXPECT_GT((edge >> 8) & 0xFF, 0x34u);
    EXPECT_LT((edge >> 8) & 0xFF, 0xAAu);

    // A disc beyond the picture's corner: no picture any more.
    canvas.Compose(frame, bands, 400, finish, picture);
    EXPECT_EQ(frame.At(kPictureX, kPictureY), 0x00AA00u);
    EXPECT_EQ(frame.At(0, 0), 0x123456u);  // the corner is 471.96 away
}

class InstallFramesTest : public ::testing::Test {
protected:
    InstallFramesTest() {
        installed_.Set(0, 0, 0xFFFFFF);
        pictures_.welcome = &welcome_;
        pictures_.finish = &finish_;
        pictures_.product = &product_;
        pictures_.plain = &plain_;
        pictures_.installed = &installed_;
    }
    PixelBuffer welcome_{kSetupWidth, kSetupHeight, 0xFFFFFF};
    PixelBuffer finish_{kSetupWidth, kSetupHeight, 0x0000AA};
    PixelBuffer product_{kPictureSize, kPictureSize, 0x00BB00};
    PixelBuffer plain_{kPictureSize, kPictureSize, 0xFFFFFF};
    PixelBuffer installed_{255, 255, kAnimationKey};
    AnimationPictures pictures_;
};

TEST_F(InstallFramesTest, PhasesMakeTheirFrames) {
    InstallFrames frames(pictures_, kSetupWidth, kSetupHeight);
    PixelBuffer frame;
    for (int i = 0; i < 20; ++i)
        frames.ComposeRipple(frame, static_cast<uint32_t>(i * 10), 1000);
    EXPECT_EQ(frames.DiscRadius(), 20);

    frames.ComposeWaiting(frame);
    EXPECT_EQ(frames.DiscRadius(), 0);
    EXPECT_EQ(frame.At(kPictureX, kPictureY), 0x00BB00u);
    EXPECT_EQ(frame.At(0, 0), 0xFFFFFFu);

    // Pixels of the animation's fill are 0x00RRGGBB: 0x42237E is a purple, not a COLORREF.
    frames.ComposeDone(frame);
    EXPECT_EQ(frame.At(0, 0), 0x42237Eu);
    EXPECT_EQ(frame.At(kPictureX + 50, kPictureY), 0xFFFFFFu);
    EXPECT_EQ(frame.At(kPictureX + 51, kPictureY), 0x42237Eu);
}

TEST_F(InstallFramesTest, StillFramesShowTheProgressWithoutMovement) {
    InstallFrames frames(pictures_, kSetupWidth, kSetupHeight);
    PixelBuffer moving;
    PixelBuffer later;
    frames.ComposeRipple(moving, 0, 500);
    frames.ComposeRipple(later, 350, 500);
    EXPECT_EQ(frames.DiscRadius(), 2);  // one step per frame
    int changed = 0;
    for (int i = 0; i < kSetupWidth * kSetupHeight; ++i)
        changed += moving.Data()[i] != later.Data()[i] ? 1 : 0;
    EXPECT_GT(changed, 100);  // the rings have moved

    PixelBuffer still;
    PixelBuffer stillLater;
    frames.ComposeRipple(still, 700, 500, true);
    EXPECT_EQ(frames.DiscRadius(), DiscTarget(500));  // at once where the progress puts it
    frames.ComposeRipple(stillLater, 1400, 500, true);
    EXPECT_TRUE(std::equal(still.Data(), still.Data() + kSetupWidth * kSetupHeight, stillLater.Data()));
}

TEST(FrameExchangeTest, WriterAndReaderTakeTheBuffersInTurn) {
    FrameExchange exchange(4, 1);
    EXPECT_EQ(exchange.Ready(), nullptr);
    PixelBuffer* first = exchange.Free();
    ASSERT_NE(first, nullptr);
    first->Set(0, 0, 1);
    exchange.Publish();
    PixelBuffer* second = exchange.Free();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    second->Set(0, 0, 2);
    exchange.Publish();
    EXPECT_EQ(exchange.Free(), nullptr);  // both wait for the painter

    ASSERT_NE(exchange.Ready(), nullptr);
    EXPECT_EQ(exchange.Ready()->At(0, 0), 1u);
    exchange.Consume();
    EXPECT_EQ(exchange.Free(), first);
    EXPECT_EQ(exchange.Ready()->At(0, 0), 2u);
}

// Under ThreadSanitizer this also shows that the flags order every pixel.
TEST(FrameExchangeTest, FramesArriveInOrderAcrossThreads) {
    FrameExchange exchange(64, 64);
    constexpr uint32_t kFrames = 300;
    std::thread writer([&] {
        for (uint32_t n = 1; n <= kFrames;) {
            if (PixelBuffer* frame = exchange.Free()) {
                frame->Fill(n++);
                exchange.Publish();
            } else {
                std::this_thread::yield();
            }
        }
    });
    uint32_t expected = 1;
    while (expected <= kFrames) {
        if (const PixelBuffer* frame = exchange.Ready()) {
            ASSERT_EQ(frame->At(0, 0), expected);
            ASSERT_EQ(frame->At(63, 63), expected);
            exchange.Consume();
            ++expected;
        } else {
            std::this_thread::yield();
        }
    }
    writer.join();
}

// A round makes a frame only while the progress page shows a finished
// download, idles on the failure page and works again after "Try Again"; the
// pauses it asks for are the thread's whole timing.
TEST_F(InstallFramesTest, RoundsIdleOnOtherPagesAndResume) {
    InstallFrames frames(pictures_, kSetupWidth, kSetupHeight);
    FrameExchange exchange(kSetupWidth, kSetupHeight);
    ProgressSnapshot shown;
    shown.page = kProgressPage;
    shown.phase = kPhaseDownloading;
    int pageShows = 0;
    bool closing = false;
    bool still = false;

    AnimationHooks hooks;
    hooks.progress = [&] { return shown; };
    hooks.closing = [&] { return closing; };
    hooks.showProgressPage = [&] { ++pageShows; };
    hooks.now = [] { return static_cast<uint32_t>(0); };
    hooks.still = [&] { return still; };
    AnimationWorker worker(frames, exchange, hooks);
    auto set = [&](int page, bool finished, int phase) {
        shown.page = page;
        shown.downloadFinished = finished;
        shown.phase = phase;
        shown.installPermille = 1000;
    };
    auto framesReady = [&] {
        int ready = 0;
        while (exchange.Ready()) {
            exchange.Consume();
            ++ready;
        }
        return ready;
    };
    using W = AnimationWorker;

    EXPECT_EQ(worker.Round(), W::kIdleMs);  // the ring is still downloading
    EXPECT_EQ(framesReady(), 0);

    set(kProgressPage, true, kPhaseInstalling);
    EXPECT_EQ(worker.Round(), 0u);  // at the painter's pace
    EXPECT_EQ(worker.Round(), 0u);
    EXPECT_EQ(worker.Round(), W::kBufferPollMs);  // both frames wait for the painter
    EXPECT_EQ(framesReady(), 2);
    still = true;
    EXPECT_EQ(worker.Round(), W::kStillFrameMs);
    EXPECT_EQ(framesReady(), 1);
    still = false;

    set(kFailurePage, false, kPhaseDownloading);
    EXPECT_EQ(worker.Round(), W::kIdleMs);
    EXPECT_EQ(framesReady(), 0);
    EXPECT_EQ(pageShows, 0);  // never the progress page over the failure page

    set(kProgressPage, true, kPhaseDownloading);  // "Try Again", downloaded again
    EXPECT_EQ(worker.Round(), W::kWaitingMs);
    EXPECT_EQ(framesReady(), 1);
    EXPECT_EQ(pageShows, 1);
    set(kProgressPage, true, kPhaseDone);
    EXPECT_EQ(worker.Round(), 0u);
    EXPECT_EQ(framesReady(), 1);

    closing = true;
    EXPECT_EQ(worker.Round(), PeriodicThread::kEnd);
    EXPECT_EQ(framesReady(), 0);
}

// The thread itself: rounds run until Stop.
TEST_F(InstallFramesTest, WorkerThreadMakesFramesUntilStopped) {
    InstallFrames frames(pictures_, kSetupWidth, kSetupHeight);
    FrameExchange exchange(kSetupWidth, kSetupHeight);
    ProgressSnapshot shown;
    shown.page = kProgressPage;
    shown.downloadFinished = true;
    shown.phase = kPhaseInstalling;
    AnimationHooks hooks;
    hooks.progress = [&] { return shown; };
    hooks.closing = [] { return false; };
    hooks.showProgressPage = [] {};
    hooks.now = [] { return static_cast<uint32_t>(0); };
    AnimationWorker worker(frames, exchange, hooks);
    ASSERT_TRUE(worker.Start());
    int seen = 0;
    for (int i = 0; i < 2000 && seen < 3; ++i) {
        if (exchange.Ready()) {
            exchange.Consume();
            ++seen;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    EXPECT_EQ(seen, 3);
    worker.Stop();
    EXPECT_FALSE(worker.Running());
}

}  // namespace
}  // namespace lm
