// The install action: the checks, the folder picker, and the download attempt
// against scripted engines.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>

#include "ControllerFakes.h"
#include "controller/PreCheckRules.h"
#include "controller/SetupIds.h"
#include "localisation/LogCapture.h"
#include "config/ProductConfig.h"
#include "statistics/InstallReport.h"
#include "system/Folders.h"
#include "system/Platform.h"
#include "localisation/Localisation.h"

namespace lm {
namespace {

using test::ControllerRig;
using test::Logged;

// ---------------------------------------------------------------- pre-checks

TEST(PreCheckTest, EachFailingCheckShowsItsMessageAndStays) {
    struct Case {
        const char* name;
        std::function<void(ControllerRig&)> arrange;
        int messageKey;
        bool logsBoxLine;
        std::wstring folder;  // typed into the path field; empty: the default
    };
    const Case cases[] = {
        {"64-bit build on a 32-bit system",
         [](ControllerRig& r) { r.system->system64 = false; },
         kMsgOnly64Bit,
         true,
         {}},
        {"version unreadable",
         [](ControllerRig& r) { r.system->versionKnown = false; },
         kMsgSystemNotSupported,
         true,
         {}},
        {"system outside the mask",
         [](ControllerRig& r) {
             r.profile->supportedSystems = 64;  // Windows 11 only
         },
         kMsgSystemNotSupported,
         true,
         {}},
        {"no free space", [](ControllerRig& r) { r.system->freeMb = 0; }, kMsgNotEnoughSpace, false, {}},
        {"a quote in the folder", [](ControllerRig&) {}, kMsgInvalidPath, true, L"D:\\a\" /desktop \"b"},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        ControllerRig rig;
        rig.engines->scripts.push_back({});
        c.arrange(rig);
        rig.Start();
        if (!c.folder.empty())
            rig.view.SetFolder(c.folder);
        rig.controller().OnCommand(kCmdInstallButton);
        rig.Settle();
        const std::vector<BoxContent> boxes = rig.view.Boxes();
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].text, GetString(c.messageKey)) << c.name;
        EXPECT_EQ(boxes[0].firstButton, GetString(11)) << c.name;
        EXPECT_EQ(boxes[0].title, L"Lumetra PC") << c.name;
        EXPECT_EQ(rig.controller().Progress().page, kWelcomePage) << c.name;
        EXPECT_TRUE(rig.engines->made.empty()) << c.name;
        EXPECT_FALSE(rig.view.TimerRunning(kCountdownTimer)) << c.name;  // the countdown does not come back
        const std::vector<std::string> lines = log.Take();
        EXPECT_EQ(Logged(lines, "OnBtnInstall(MySkinMessagxBox)"), c.logsBoxLine) << c.name;
        EXPECT_FALSE(Logged(lines, "OnBtnInstall(OnInstall)")) << c.name;
    }
}

TEST(PreCheckTest, PassingChecksStartTheAttemptWithTheFolderFromTheField) {
    test::LogCapture log;
    ControllerRig rig;
    rig.engines->scripts.push_back(test::FailedRun());
    rig.Start();
    const std::wstring folder = JoinPath(rig.scratch.WPath(), L"Elsewhere");
    rig.view.SetFolder(folder);
    rig.view.SetChecked(kCmdDesktopShortcutCheck, false);
    rig.controller().OnCommand(kCmdDesktopShortcutCheck);
    rig.Install();

    const std::vector<std::string> lines = log.Take();
    EXPECT_TRUE(Logged(lines, "SetupDlg::OnBtnInstall, eInstall(0).\n"));
    EXPECT_TRUE(Logged(lines, "FreeSpace Info : 50000 MB in  ."));
    EXPECT_TRUE(Logged(lines, "OnBtnInstall(OnInstall)"));
    ASSERT_EQ(rig.system->freeSpaceDrives.size(), 1u);
    EXPECT_EQ(rig.system->freeSpaceDrives[0], folder[0]);
    EXPECT_EQ(rig.controller().InstallDir(), folder);
    EXPECT_TRUE(rig.controller().GetFinishOptions().changeInstallPath);
    EXPECT_EQ(rig.controller().CfgFlags(), 0x2u);  // rebuilt from the boxes
    EXPECT_TRUE(rig.view.HasEvent("panel:closed"));
    EXPECT_TRUE(rig.view.HasEvent("hide:custom"));
    EXPECT_TRUE(rig.view.HasEvent("hide:header"));
    EXPECT_TRUE(rig.view.HasEvent("animation"));
}

// The download's drive must hold what the download still needs: the
// manifest's size less what a file already at the target holds.
TEST(PreCheckTest, DownloadDriveMustHoldWhatTheDownloadStillNeeds) {
    constexpr uint64_t kMiB = 1024 * 1024;
    struct Case {
        const char* name;
        std::optional<uint64_t> freeBytes;  // nullopt: cannot be asked
        int64_t existingBytes;              // the target's size before; -1: no file
        bool passes;
    };
    const Case cases[] = {
        {"no file, too little room", 5 * kMiB, -1, false},
        {"no file, room to spare", 10 * kMiB, -1, true},
        {"no file, room for the file but not the margin", 8 * kMiB + 1000, -1, false},
        {"a file of the right size is resumed in place", 0, 8 * kMiB, true},
        {"a part-written file needs only the rest", 5 * kMiB, 6 * kMiB, true},
        {"free space unknown: the attempt meets it", std::nullopt, -1, true},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        ControllerRig rig;
        rig.engines->scripts.push_back(test::FailedRun());
        for (int id : {kManifestResourceX86, kManifestResourceX64})
            rig.system->resources[id] = "<download version=\"1\" size=\"8388608\"/>";
        rig.system->downloadFreeBytes = c.freeBytes;
        const std::wstring target = rig.DownloadTarget();
        if (c.existingBytes >= 0) {
            ASSERT_TRUE(CreateDirectories(JoinPath(rig.system->downloads, L"Lumetra")));
            test::WriteFileText(target, std::string(static_cast<size_t>(c.existingBytes), 'x'));
        }
        rig.Start();
        rig.controller().OnCommand(kCmdInstallButton);
        rig.Settle();
        const std::vector<BoxContent> boxes = rig.view.Boxes();
        EXPECT_EQ(boxes.empty(), c.passes) << c.name;
        EXPECT_EQ(rig.engines->made.empty(), !c.passes) << c.name;
        if (!c.passes && !boxes.empty()) {
            // String 35, then the volume (natively the folder itself: no drive letters).
            EXPECT_EQ(boxes[0].text,
                      GetString(kMsgNotEnoughSpace) + L"\n\n" + VolumeRootOf(rig.system->downloads))
                << c.name;
            EXPECT_EQ(rig.controller().Progress().page, kWelcomePage) << c.name;
        }
        if (c.freeBytes) {
            ASSERT_EQ(rig.system->freeBytesFolders.size(), 1u) << c.name;
            EXPECT_EQ(rig.system->freeBytesFolders[0], rig.system->downloads) << c.name;
        }
    }
}

TEST(PreCheckTest, ButtonOnTheProgressPageOnlyLogs) {
    test::LogCapture log;
    ControllerRig rig;
    test::EngineScript slow;
    slow.pollsAfterEnd = 1000000;  // the engine never stops downloading
    rig.engines->scripts.push_back(slow);
    rig.engines->scripts.push_back({});  // what a second attempt would get
    rig.Start();
    rig.controller().OnCommand(kCmdInstallButton);
    ASSERT_EQ(rig.controller().Progress().page, kProgressPage);
    ASSERT_TRUE(test::WaitFor([&rig] { return rig.engines->Engine(0) != nullptr; }));
    // A second attempt would first wait for this one to end: the download then
    // ends anyway (bounded), so that a fault shows as a second engine, not a hang.
    std::atomic<bool> clicked{false};
    std::thread ender([&rig, &clicked] {
        test::WaitFor([&clicked] { return clicked.load(); });
        rig.engines->Engine(0)->Finish();
    });
    rig.controller().OnCommand(kCmdInstallButton);
    clicked = true;
    ender.join();
    EXPECT_TRUE(Logged(log.Take(), "OnBtnInstall(what \?\?\?)"));
    rig.Settle();
    EXPECT_EQ(rig.engines->made.size(), 1u);
    EXPECT_EQ(rig.engines->scripts.size(), 1u);
}

// ---------------------------------------------------------------- folder picker

TEST(PickerTest, PickedFolderGetsTheProductFolder) {
    struct Case {
        std::wstring picked;
        std::wstring expected;
    };
    const std::wstring sep(1, platform::kPathSep);
    const Case cases[] = {
        {L"E:" + sep, L"E:" + sep + L"Lumetra PC"},
        {L"E:" + sep + L"Lumetra PC", L"E:" + sep + L"Lumetra PC"},
        {L"E:" + sep + L"Lumetra PC Tools", L"E:" + sep + L"Lumetra PC Tools" + sep + L"Lumetra PC"},
    };
    for (const Case& c : cases) {
        ControllerRig rig;
        rig.Start();
        rig.shell->pickerAnswers = true;
        rig.shell->picked = c.picked;
        rig.controller().OnCommand(kCmdBrowseButton);
        // The picker belongs to the setup window, which it disables while open.
        EXPECT_EQ(rig.shell->pickerOwners, std::vector<intptr_t>{test::FakeView::kWindowHandle});
        EXPECT_EQ(rig.controller().InstallDir(), c.expected);
        EXPECT_EQ(rig.view.GetFolderText(), c.expected);
    }
}

TEST(PickerTest, OpeningCreatesTheFolderAndCancelChangesNothing) {
    test::LogCapture log;
    ControllerRig rig;
    rig.Start();
    const std::wstring before = rig.controller().InstallDir();
    rig.controller().OnCommand(kCmdBrowseButton);
    EXPECT_TRUE(platform::IsDirectory(before));
    EXPECT_EQ(rig.controller().InstallDir(), before);
    const std::vector<std::string> lines = log.Take();
    EXPECT_TRUE(Logged(lines, "OnBtnBrower() path = " + platform::WideToAnsi(before)));
    EXPECT_TRUE(Logged(lines, "OnBtnBrower()NULL == idl, error = " +
                                  StrFormat("%p", reinterpret_cast<void*>(static_cast<uintptr_t>(1223)))));
}

TEST(PickerTest, ResultIsIgnoredOnceTheInstallationStarted) {
    ControllerRig rig;
    rig.engines->scripts.push_back(test::FailedRun());
    rig.Start();
    const std::wstring folder = rig.controller().InstallDir();
    rig.shell->pickerAnswers = true;
    rig.shell->picked = L"E:\\Other";
    // The picker has no owner: the user presses Install while it is open.
    rig.shell->whilePicking = [&rig] { rig.controller().OnCommand(kCmdInstallButton); };
    rig.controller().OnCommand(kCmdBrowseButton);
    rig.Settle();
    EXPECT_EQ(rig.controller().InstallDir(), folder);
    EXPECT_FALSE(rig.view.HasEvent("folder:E:\\Other\\Lumetra PC"));
    ASSERT_EQ(rig.engines->made.size(), 1u);
}

// ---------------------------------------------------------------- download attempts

TEST(DoInstallTest, FinishedDownloadGoesOnToTheFullInstaller) {
    test::LogCapture log;
    ControllerRig rig;
    rig.engines->scripts.push_back({});
    rig.Start();
    // A manifest copy left by an earlier attempt goes away.
    std::filesystem::create_directories(std::filesystem::path(rig.DownloadTarget()).parent_path());
    test::WriteFileText(rig.DownloadTarget() + L".cfg", "<download/>");
    rig.Install();

    auto engine = rig.engines->Engine(0);
    EXPECT_EQ(engine->savePathWide, rig.DownloadTarget());
    EXPECT_EQ(engine->manifest, "<download/>");  // resource 502 for the 64-bit product
    EXPECT_TRUE(engine->stopped);
    EXPECT_EQ(rig.engines->released, 1);
    EXPECT_FALSE(platform::PathExists(rig.DownloadTarget() + L".cfg"));

    const std::vector<std::string> lines = log.Take();
    EXPECT_TRUE(Logged(lines, "Download Finish Result : succeed(5).\n"));
    EXPECT_TRUE(Logged(lines, "Begin install...\n"));
    ASSERT_EQ(rig.shell->launches.size(), 1u);
    EXPECT_EQ(rig.shell->launches[0].first, rig.DownloadTarget());
    EXPECT_EQ(rig.controller().Progress().downloadPercent, 50);
    EXPECT_TRUE(rig.controller().Progress().downloadFinished);
    EXPECT_EQ(rig.controller().GetInstallReport()->GetInstallStatus(),
              "install_fail");  // no product appeared
}

TEST(DoInstallTest, EndCasesThatShowTheFailurePage) {
    struct Case {
        const char* name;
        bool makeEngine;
        test::EngineScript script;
        bool emptyManifest;
        const char* logLine;
        const char* status;  // the run's outcome word afterwards
    };
    const test::EngineScript failed = test::FailedRun();
    test::EngineScript noFile;
    noFile.writeFile = false;
    const test::EngineScript startFails = test::StartFailure(DownloadError::ConfigLoadError);
    const test::EngineScript newerFormat = test::FailedRun(DownloadError::NeedUpdateDownload);
    // The file on disk is not the one the engine verified (changed after its check).
    test::EngineScript changed;
    changed.fileHash = Md5HexOfBuffer("other", 5);
    const Case cases[] = {
        {"engine failed", true, failed, false, "Download Failed. Show retry.\n", "downLoad_fail"},
        {"newer manifest format", true, newerFormat, false, "Download Failed. Show retry.\n",
         "downLoad_fail"},
        {"finished but no file", true, noFile, false, "Download Failed. Show retry.\n", "downLoad_fail"},
        {"file changed after the check", true, changed, false,
         "The downloaded file changed after its check.\n", "downLoad_fail"},
        {"start fails without a callback", true, startFails, false,
         "SetupDlg::DoInstall StartWithManifestText failed (0x80004005).\n", "downLoad_fail"},
        // Nothing could be downloaded: a failed download (with the log archive), not a cancel.
        {"no engine", false, {}, false, "SetupDlg::DoInstall pDownload = NULL.\n", "downLoad_fail"},
        {"empty manifest",
         true,
         {},
         true,
         "SetupDlg::DoInstall the download manifest cannot be read.\n",
         "downLoad_fail"},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        ControllerRig rig;
        if (c.makeEngine)
            rig.engines->scripts.push_back(c.script);
        if (c.emptyManifest)
            rig.system->resources[kManifestResourceX64] = "";
        rig.Start();
        rig.Install();
        EXPECT_EQ(rig.controller().Progress().page, kFailurePage) << c.name;
        EXPECT_EQ(rig.view.LastPage(), kFailurePage) << c.name;
        EXPECT_TRUE(rig.shell->launches.empty()) << c.name;
        if (c.logLine) {
            EXPECT_TRUE(Logged(log.Take(), c.logLine)) << c.name;
        }
        EXPECT_EQ(rig.controller().GetInstallReport()->GetInstallStatus(), c.status) << c.name;
        EXPECT_EQ(rig.controller().Progress().failure, FailureKind::Download) << c.name;
        EXPECT_FALSE(rig.controller().GetFinishOptions().autoRunApp) << c.name;
    }
}

TEST(DoInstallTest, UnresolvedDownloadsFolderFailsWithoutDownloadingAnywhere) {
    // What the system may hand back for a Downloads folder it cannot resolve.
    const std::wstring answers[] = {L"", L"Downloads", L"咰7"};
    for (const std::wstring& answer : answers) {
        const std::string name = platform::WideToAnsi(answer);
        test::ScratchDir started;  // the folder setup was started from
        test::ScopedCurrentDir here(started.Path());
        test::LogCapture log;
        ControllerRig rig;
        rig.engines->scripts.push_back({});
        rig.system->downloads = answer;
        rig.Start();
        rig.Install();
        EXPECT_EQ(rig.controller().Progress().page, kFailurePage) << name;
        EXPECT_EQ(rig.controller().Progress().failure, FailureKind::Download) << name;
        EXPECT_TRUE(rig.engines->made.empty()) << name;
        EXPECT_TRUE(rig.shell->launches.empty()) << name;
        EXPECT_TRUE(ListFolder(started.WPath(), true).empty()) << name;
        const std::wstring folder = JoinPath(answer, GetDataFolderFor(*rig.profile));
        EXPECT_TRUE(Logged(log.Take(), "SetupDlg::DoInstall the download folder cannot be used (" +
                                           platform::WideToAnsi(folder) + ").\n"))
            << name;
        EXPECT_EQ(rig.controller().GetInstallReport()->GetInstallStatus(), "downLoad_fail") << name;
    }
}

TEST(DoInstallTest, UnresolvedDocumentsFolderPutsTheReportLogInTheTemporaryFolder) {
    ControllerRig rig;
    rig.system->documents.clear();
    rig.Start();
    const std::wstring logPath = rig.controller().GetInstallReport()->Identity().logPath;
    EXPECT_EQ(logPath.rfind(platform::TempFolder(), 0), 0u) << platform::WideToAnsi(logPath);
}

int32_t ReportedDownloadSeconds(ControllerRig& rig) {
    return rig.controller().GetInstallReport()->BuildFinishSection({})["download_second"].get<int32_t>();
}

// The attempt watches the engine until it stops downloading, also after its
// end callback; the report's download time is the seconds it watched (by the
// supervisor's clock), and 1 s when the verified file was already there,
// however long the engine took to say so.
TEST(DoInstallTest, LoopWaitsForTheEngineAndReportsItsOwnDownloadSeconds) {
    struct Case {
        const char* name;
        bool alreadyThere;  // Finished (0, 1): NoNeedDownload
        int pollsAfterEnd;
        int32_t minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"downloaded", false, 5, 5, INT32_MAX},
        {"already there", true, 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerRig rig;
        test::EngineScript script;
        script.pollsAfterEnd = c.pollsAfterEnd;  // the end callback came, but the engine is not done yet
        if (c.alreadyThere) {
            script.endValue1 = 0;
            script.endValue2 = 1;
            script.error = DownloadError::NoNeedDownload;
        }
        rig.engines->scripts.push_back(script);
        rig.Start();
        rig.Install();
        EXPECT_GE(rig.engines->Engine(0)->downloadingCalls, c.pollsAfterEnd + 1);
        EXPECT_EQ(rig.shell->launches.size(), 1u);
        const int32_t seconds = ReportedDownloadSeconds(rig);
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
    }
}

TEST(DoInstallTest, TryAgainStartsAFreshAttemptOnTheSamePath) {
    ControllerRig rig;
    test::EngineScript noFile;  // Finished, but the file is not there: the animation flag is set
    noFile.writeFile = false;
    rig.engines->scripts.push_back(noFile);
    rig.engines->scripts.push_back(test::FailedRun());
    rig.Start();
    rig.Install();
    ASSERT_EQ(rig.controller().Progress().page, kFailurePage);
    ASSERT_TRUE(rig.controller().Progress().downloadFinished);

    const size_t before = rig.view.Events().size();
    rig.controller().OnCommand(kCmdInstallButton);  // "Try Again"
    // The new attempt shows the ring again, not the last attempt's animation.
    EXPECT_FALSE(rig.controller().Progress().downloadFinished);
    rig.Settle();
    EXPECT_FALSE(rig.controller().Progress().downloadFinished);
    // Its first page is the progress page (its failure, which may come at once, is shown after it).
    const std::vector<std::string> events = rig.view.Events();
    const auto firstPage =
        std::find_if(events.begin() + static_cast<std::ptrdiff_t>(before), events.end(),
                     [](const std::string& event) { return event.rfind("page:", 0) == 0; });
    ASSERT_NE(firstPage, events.end());
    EXPECT_EQ(*firstPage, "page:" + std::to_string(kProgressPage));
    ASSERT_EQ(rig.engines->made.size(), 2u);
    EXPECT_EQ(rig.engines->Engine(0)->savePath, rig.engines->Engine(1)->savePath);
    EXPECT_EQ(rig.engines->released, 2);
    EXPECT_EQ(rig.controller().Progress().page, kFailurePage);
}

// The engine may report bytes before it knows the file's size (a total of 0):
// the percent shown stays what it was.
TEST(DoInstallTest, ProgressWithoutATotalKeepsTheLastPercent) {
    struct Case {
        std::vector<std::pair<uint32_t, uint32_t>> calls;  // (done, total)
        int shown;
    };
    const Case cases[] = {
        {{{7, 0}}, 0},
        {{{40, 100}, {7, 0}}, 40},
        {{{40, 100}, {0, 0}}, 40},
        {{{1, 3}, {2, 0}}, 33},
    };
    for (const Case& c : cases) {
        ControllerRig rig;
        test::EngineScript script = test::FailedRun();
        script.progress = c.calls;
        rig.engines->scripts.push_back(script);
        rig.Start();
        rig.Install();
        EXPECT_EQ(rig.controller().Progress().downloadPercent, c.shown) << c.calls.size() << " calls";
        EXPECT_EQ(rig.controller().Progress().page, kFailurePage);
    }
}

// The engine of an attempt that ended may still call (its threads end after
// the attempt let it go). "Try Again" stays right only when those late calls
// reach the old attempt's values, never the new attempt's.
TEST(DoInstallTest, LateCallsOfTheLastEngineLeaveTheNewAttemptAlone) {
    ControllerRig rig;
    rig.engines->scripts.push_back(test::FailedRun());
    test::EngineScript held = test::FailedRun();
    held.progress = {{30, 100}};
    held.holdEnd = true;  // the new attempt downloads until the test ends it
    rig.engines->scripts.push_back(held);
    rig.Start();
    rig.Install();
    ASSERT_EQ(rig.controller().Progress().page, kFailurePage);

    rig.controller().OnCommand(kCmdInstallButton);  // "Try Again"
    ASSERT_TRUE(test::WaitFor([&rig] { return rig.controller().Progress().downloadPercent == 30; }));
    std::shared_ptr<test::FakeEngine> old = rig.engines->Engine(0);
    old->Report(DownloadStatus::Progress, 100, 100);
    old->Report(DownloadStatus::Finished, 0, 1);  // "the verified file was already there"
    ProgressSnapshot shown = rig.controller().Progress();
    EXPECT_EQ(shown.downloadPercent, 30);
    EXPECT_FALSE(shown.downloadFinished);
    EXPECT_EQ(shown.page, kProgressPage);

    // The new attempt goes on watching its own engine, then ends as that one says.
    std::shared_ptr<test::FakeEngine> current = rig.engines->Engine(1);
    const int polls = current->downloadingCalls;
    ASSERT_TRUE(test::WaitFor([&] { return current->downloadingCalls >= polls + 3; }));
    current->Finish();
    rig.Settle();
    shown = rig.controller().Progress();
    EXPECT_EQ(shown.page, kFailurePage);
    EXPECT_EQ(shown.downloadPercent, 30);
    EXPECT_FALSE(shown.downloadFinished);
    EXPECT_TRUE(rig.shell->launches.empty());
    // Its own watch time, not the 1 s of a file that was already there.
    EXPECT_GE(ReportedDownloadSeconds(rig), 3);
}

}  // namespace
}  // namespace lm
