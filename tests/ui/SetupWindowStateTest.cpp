// What the setup window derives from the controller's state besides its
// pictures: the taskbar button's progress and the repaint thread's pace.
#include <gtest/gtest.h>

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
    // The rows pin the edges: 0 percent is indeterminate rather than an empty bar, 140 is cut to
    // 100 of 100, and a finished download whose phase has not moved on is indeterminate again.
    // Installation counts in thousandths, so 420 shows as 420 of 1000. The failure page gives a
    // full error bar whatever the percent, here 12.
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
    // EXPECT_TRUE on a comparison prints neither side, so the message names the page and percent
    // to tell which row failed.
    for (const Case& c : cases)
        EXPECT_TRUE(TaskbarProgressFor(c.progress) == c.shown)
            << "page " << c.progress.page << " percent " << c.progress.downloadPercent;
}

TEST(PaintLoopTest, PaintsFastOnTheProgressPageAndEndsWithTheWindow) {
    int paints = 0;
    int page = kProgressPage;
    bool closing = false;
    PaintLoop loop;
    // The hooks hold references to the locals above, so changing `page` or `closing` steers the
    // next round. The test calls Round itself, one pass at a time, which keeps the paint count
    // exact.
    loop.SetHooks([&] { ++paints; }, [&] { return page; }, [&] { return closing; });
    EXPECT_EQ(loop.Round(), 10u);  // the ring, the texts and the animation move
    page = kWelcomePage;
    EXPECT_EQ(loop.Round(), 200u);
    page = kFailurePage;
    EXPECT_EQ(loop.Round(), 200u);
    EXPECT_EQ(paints, 3);
    closing = true;
    // The page is still the failure page, so this shows that closing takes precedence over the
    // page's 200.
    EXPECT_EQ(loop.Round(), PeriodicThread::kEnd);
    EXPECT_EQ(paints, 3);  // nothing painted once the window closes
}

}  // namespace
}  // namespace lm
