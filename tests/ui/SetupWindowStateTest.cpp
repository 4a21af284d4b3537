// What the setup window derives from the controller's state besides its
// pictures: the taskbar button's progress and the repaint thread's pace.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "controller/SetupIds.h"
#include "ui/setup/PaintLoop.h"
#include "ui/setup/TaskbarProgress.h"

namespace lm {
namespace {

ProgressSnapshot Snapshot(int page, int percent, bool finished, int phase, uint32_t permille) {
    ProgressSnapshot snapshot;
    snapshot.page = page;
    snapshot.downloadPercent = percent;
    snapshot.downloadFinished = finished;
    snapshot.phase = phase;
    snapshot.installPermille = permille;
    return snapshot;
}

TEST(TaskbarProgressTest, DownloadThenInstallationThenNothing) {
    struct Case {
        ProgressSnapshot progress;
        TaskbarProgress shown;
    };
    const Case cases[] = {
        {Snapshot(kWelcomePage, 0, false, kPhaseDownloading, 0), {TaskbarState::None, 0, 0}},
        {Snapshot(kProgressPage, 0, false, kPhaseDownloading, 0), {TaskbarState::Indeterminate, 0, 0}},
        {Snapshot(kProgressPage, 37, false, kPhaseDownloading, 0), {TaskbarState::Normal, 37, 100}},
        {Snapshot(kProgressPage, 140, false, kPhaseDownloading, 0), {TaskbarState::Normal, 100, 100}},
        {Snapshot(kProgressPage, 100, true, kPhaseDownloading, 0), {TaskbarState::Indeterminate, 0, 0}},
        {Snapshot(kProgressPage, 100, true, kPhaseInstalling, 420), {TaskbarState::Normal, 420, 1000}},
        {Snapshot(kProgressPage, 100, true, kPhaseDone, 1000), {TaskbarState::Normal, 1000, 1000}},
        {Snapshot(kFailurePage, 12, false, kPhaseDownloading, 0), {TaskbarState::Error, 100, 100}},
        {Snapshot(kFinishPage, 100, true, kPhaseDone, 1000), {TaskbarState::None, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(TaskbarProgressFor(c.progress) == c.shown)
            << "page " << c.progress.page << " percent " << c.progress.downloadPercent;
}

TEST(PaintLoopTest, PaintsFastOnTheProgressPageAndEndsWithTheWindow) {
    EXPECT_EQ(RepaintPeriod(kProgressPage), 10u);
    EXPECT_EQ(RepaintPeriod(kWelcomePage), 200u);
    EXPECT_EQ(RepaintPeriod(kFailurePage), 200u);

    std::atomic<int> paints{0};
    std::atomic<bool> closing{false};
    PaintLoop loop;
    ASSERT_TRUE(loop.Start([&] { ++paints; }, [] { return kProgressPage; }, [&] { return closing.load(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GT(paints.load(), 5);
    closing = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int atClose = paints.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(paints.load(), atClose);

    // Stop does not wait out a 200 ms pause.
    PaintLoop slow;
    ASSERT_TRUE(slow.Start([] {}, [] { return kWelcomePage; }, [] { return false; }));
    const auto before = std::chrono::steady_clock::now();
    slow.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(150));
    EXPECT_FALSE(slow.Running());
}

}  // namespace
}  // namespace lm
