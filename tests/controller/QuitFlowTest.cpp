// What a quit does at each moment of the flow, on fakes: the engine stops at
// once, nothing is launched after a "Yes", a download that ends under the open
// question waits for the answer, and a close that arrives under the question
// is not lost.
#include <gtest/gtest.h>

#include <atomic>

#include "ControllerFakes.h"
#include "controller/SetupIds.h"
#include "localisation/LogCapture.h"
#include "statistics/InstallReport.h"
#include "system/Folders.h"

namespace lm {
namespace {

using test::ControllerRig;
using test::WaitFor;

// An engine that downloads until it is told to finish.
test::EngineScript EndlessDownload() {
    test::EngineScript script;
    script.pollsAfterEnd = 1000000;
    return script;
}

// A rig whose full installer "installs" the product.
struct QuitRig : ControllerRig {
    QuitRig() {
        shell->process->productToCreate = JoinPath(DefaultInstallDir(), L"Lumetra PC.exe");
        std::filesystem::create_directories(std::filesystem::path(DefaultInstallDir()));
    }
    std::shared_ptr<test::FakeEngine> RunningEngine() {
        EXPECT_TRUE(
            WaitFor([this] { return engines->Engine(0) && engines->Engine(0)->downloadingCalls > 0; }));
        return engines->Engine(0);
    }
};

TEST(QuitFlowTest, YesDuringTheDownloadStopsTheEngineAtOnceAndLaunchesNothing) {
    QuitRig rig;
    rig.engines->scripts.push_back(EndlessDownload());
    rig.view.answers[QuestionKind::Quit] = {BoxAnswer::First};
    rig.Start();
    rig.controller().OnCommand(kCmdInstallButton);
    std::shared_ptr<test::FakeEngine> engine = rig.RunningEngine();

    rig.controller().OnCommand(kCmdCloseButton);
    // The close worker stops the engine before anything else.
    EXPECT_TRUE(WaitFor([&] { return engine->stopped.load(); }));
    rig.view.Pump();
    EXPECT_TRUE(rig.view.Ended());
    EXPECT_EQ(rig.controller().State(), FlowState::Closing);
    rig.Settle();
    EXPECT_TRUE(rig.shell->launches.empty());
    EXPECT_EQ(rig.statistics->finishStatus, "donwload_cancel");
    EXPECT_EQ(rig.view.CallsAfterEnd(), std::vector<std::string>{});
}

// The download ends while the quit question is open: nothing starts until the
// answer; "Yes" ends the run, "No" goes on to the installer.
TEST(QuitFlowTest, DownloadEndingUnderTheQuestionWaitsForTheAnswer) {
    for (BoxAnswer answer : {BoxAnswer::First, BoxAnswer::Second}) {
        const bool quit = answer == BoxAnswer::First;
        SCOPED_TRACE(quit ? "Yes" : "No");
        test::LogCapture log;
        QuitRig rig;
        rig.engines->scripts.push_back(EndlessDownload());
        rig.view.answers[QuestionKind::Quit] = {answer};
        rig.view.whileAsking = [&rig](const BoxContent&) {
            std::shared_ptr<test::FakeEngine> engine = rig.engines->Engine(0);
            engine->Finish();
            // The attempt handles the end (its engine is stopped after the facts) ...
            ASSERT_TRUE(WaitFor([&] { return engine->stopped.load(); }));
            // ... and then waits for the answer, having launched nothing.
            ASSERT_TRUE(WaitFor([&] { return rig.controller().AttemptWaitsForAnswer(); }));
            std::lock_guard<std::mutex> hold(rig.shell->lock);
            EXPECT_TRUE(rig.shell->launches.empty());
        };
        rig.Start();
        rig.controller().OnCommand(kCmdInstallButton);
        rig.RunningEngine();
        rig.controller().OnCommand(kCmdCloseButton);
        if (quit)
            rig.view.Pump();
        rig.Settle();
        rig.view.Pump();
        EXPECT_EQ(rig.shell->launches.size(), quit ? 0u : 1u);
        EXPECT_TRUE(rig.view.Ended());  // "No": after the product's automatic start
        EXPECT_EQ(test::Logged(log.Take(), "Begin install...\n"), !quit);
        if (!quit) {
            EXPECT_EQ(rig.controller().Progress().page, kFinishPage);
            EXPECT_EQ(rig.shell->productStarts.size(), 1u);
        }
        // Verified, then cancelled before the installer: neither a failure nor a success.
        EXPECT_EQ(rig.statistics->finishStatus, quit ? "install_cancel" : "success");
    }
}

// Quit in the pause between the verified download and the installer's start:
// nothing starts, and the report tells a cancelled installation.
TEST(QuitFlowTest, YesJustBeforeTheInstallerStartsLaunchesNothing) {
    QuitRig rig;
    rig.engines->scripts.push_back({});
    rig.view.answers[QuestionKind::Quit] = {BoxAnswer::First};
    std::atomic<bool> asked{false};
    std::atomic<bool> closed{false};
    rig.clock->onSleep = [&](uint32_t) {
        if (rig.controller().State() == FlowState::Installing && !asked.exchange(true)) {
            rig.controller().OnCommand(kCmdCloseButton);  // as the window's thread would, meanwhile
            closed = true;
        }
    };
    rig.Start();
    rig.controller().OnCommand(kCmdInstallButton);
    ASSERT_TRUE(WaitFor([&] { return closed.load(); }));
    rig.view.Pump();
    rig.Settle();
    EXPECT_TRUE(rig.view.Ended());
    EXPECT_TRUE(rig.shell->launches.empty());
    EXPECT_EQ(rig.statistics->finishStatus, "install_cancel");
}

// The automatic close after the product's start (or after "Abort") arrives
// while the quit question is open; after "No" it still closes the window.
TEST(QuitFlowTest, CloseArrivingUnderTheQuestionRunsAfterNo) {
    ControllerRig rig;
    rig.view.answers[QuestionKind::Quit] = {BoxAnswer::Second};
    rig.view.whileAsking = [&rig](const BoxContent&) {
        rig.controller().OnCommand(kCmdCloseButton);  // the posted close, run by the box's loop
    };
    rig.Start();
    rig.controller().OnClose();  // a WM_CLOSE from outside: no exit reason of its own
    rig.view.Pump();
    EXPECT_EQ(rig.view.Boxes().size(), 1u);
    EXPECT_TRUE(rig.view.Ended());
    EXPECT_EQ(rig.statistics->finishReports, 1);
    EXPECT_EQ(rig.statistics->finish.closeWay, "botton");  // the close that ran is the button's
}

TEST(QuitFlowTest, NoWithoutAnotherCloseKeepsTheDownloadGoing) {
    QuitRig rig;
    rig.engines->scripts.push_back(EndlessDownload());
    rig.view.answers[QuestionKind::Quit] = {BoxAnswer::Second};
    rig.Start();
    rig.controller().OnCommand(kCmdInstallButton);
    std::shared_ptr<test::FakeEngine> engine = rig.RunningEngine();
    rig.controller().OnCommand(kCmdCloseButton);
    EXPECT_FALSE(engine->stopped);
    EXPECT_EQ(rig.controller().State(), FlowState::Downloading);
    engine->Finish();
    rig.Settle();
    rig.view.Pump();
    EXPECT_EQ(rig.shell->launches.size(), 1u);
}

}  // namespace
}  // namespace lm
