// The progress model: the figures under the ring and for the statistics
// record, renewed from the engine's item table once per paint, and the
// controller's renewal on the download's page only.
#include <gtest/gtest.h>

#include "ControllerFakes.h"
#include "controller/ProgressModel.h"
#include "controller/SetupIds.h"
#include "localisation/StringKeys.h"
#include "statistics/InstallReport.h"

namespace lm {
namespace {

DownloadItemInfo Transfer(int32_t id, ItemState state, uint32_t speed) {
    DownloadItemInfo item;
    item.id = id;
    item.state = state;
    item.speed = speed;
    return item;
}

// 300 of 1000 bytes; two running transfers and one that ended (its speed is not counted).
DownloadInfo TableAt300() {
    DownloadInfo info;
    info.fileSize = 1000;
    info.received = 300;
    info.items[1] = Transfer(1, E_Status_Runing, 100);
    info.items[2] = Transfer(2, E_Status_Runing, 50);
    info.items[3] = Transfer(3, E_Status_Succeed, 999);
    return info;
}

TEST(ProgressModelTest, RenewsTheReadoutAndTheRecordsFiguresFromTheTable) {
    ProgressModel model;
    const DownloadInfo table = TableAt300();
    const std::optional<ProgressFigures> figures = model.Renew(table, 1000, 3000);
    ASSERT_TRUE(figures.has_value());
    EXPECT_EQ(figures->percent, 30);
    EXPECT_EQ(figures->linkSpeed, 150);
    EXPECT_EQ(figures->averageSpeed, 150);  // 300 bytes in 2 s

    ProgressSnapshot shown;
    model.Read(&shown);
    EXPECT_TRUE(shown.readout.numbers);
    EXPECT_EQ(shown.readout.statusKey, kDownloadingKey);
    EXPECT_EQ(shown.readout.percentText, "30%");
    EXPECT_EQ(shown.secondsLeft, -1);  // not three seconds of samples yet
    DownloadInfo transfers;
    ASSERT_TRUE(model.Transfers(&transfers));
    EXPECT_EQ(transfers.items.size(), 3u);
    EXPECT_EQ(transfers.received, 300u);
}

TEST(ProgressModelTest, WithoutAnEngineTheRecordKeepsItsFiguresAndTheTableIsGone) {
    ProgressModel model;
    const DownloadInfo table = TableAt300();
    ASSERT_TRUE(model.Renew(table, 1000, 3000).has_value());
    EXPECT_FALSE(model.Renew(std::nullopt, 1000, 4000).has_value());
    ProgressSnapshot shown;
    model.Read(&shown);
    EXPECT_FALSE(shown.readout.numbers);
    EXPECT_EQ(shown.readout.statusKey, kGatheringKey);
    DownloadInfo transfers;
    EXPECT_FALSE(model.Transfers(&transfers));
}

TEST(ProgressModelTest, TheSecondsLeftComeOnceThreeSecondsOfSamplesAreIn) {
    ProgressModel model;
    DownloadInfo table = TableAt300();
    for (uint32_t now = 1000; now <= 5000; now += 500) {
        table.received = 100 + (now - 1000) / 20;  // 50 bytes a second
        model.Renew(table, 1000, now);
    }
    ProgressSnapshot shown;
    model.Read(&shown);
    EXPECT_GT(shown.secondsLeft, 0);
}

TEST(ProgressRefreshTest, TheControllerRenewsOnTheDownloadsPageAndFeedsTheRecord) {
    test::ControllerRig rig;
    test::EngineScript held = test::FailedRun();
    held.progress = {{30, 100}};
    held.holdEnd = true;  // downloads until the test ends it
    rig.engines->scripts.push_back(held);
    rig.Start();
    // The welcome page renews nothing.
    EXPECT_EQ(rig.controller().RefreshProgress(2000).readout.statusKey, 0);

    rig.controller().OnCommand(kCmdInstallButton);
    ASSERT_TRUE(test::WaitFor([&rig] { return rig.controller().Progress().downloadPercent == 30; }));
    std::shared_ptr<test::FakeEngine> engine = rig.engines->Engine(0);
    engine->SetTable(TableAt300());
    const ProgressSnapshot shown = rig.controller().RefreshProgress(3000);
    EXPECT_EQ(shown.page, kProgressPage);
    EXPECT_EQ(shown.readout.percentText, "30%");
    EXPECT_EQ(rig.controller().Progress().readout.percentText, "30%");  // later readers see the same
    DownloadInfo transfers;
    ASSERT_TRUE(rig.controller().Transfers(&transfers));
    EXPECT_EQ(transfers.fileSize, 1000u);

    const InstallReport::Json install = rig.controller().GetInstallReport()->BuildFinishSection({}, "cancel");
    EXPECT_EQ(install["progress_rate"], 30);
    EXPECT_EQ(install["speed"], 150);

    engine->Finish();
    rig.Settle();
}

}  // namespace
}  // namespace lm
