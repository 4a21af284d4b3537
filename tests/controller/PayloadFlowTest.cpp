// The full installer's run behind a scripted shell: its command line, the
// elevation refusal paths, its progress through the real channel, its end,
// the thank-you page and the product's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

#include "ControllerFakes.h"
#include "controller/PayloadRules.h"
#include "controller/SetupIds.h"
#include "localisation/LogCapture.h"
#include "statistics/InstallReport.h"
#include "statistics/WebStatsManager.h"
#include "system/Folders.h"
#include "system/Platform.h"
#include "localisation/Localisation.h"

namespace lm {
namespace {

using test::ControllerRig;
using test::Logged;

// A rig whose download succeeds and whose full installer "installs" the product.
struct PayloadRig : ControllerRig {
    PayloadRig() {
        engines->scripts.push_back({});
        shell->process->productToCreate = JoinPath(DefaultInstallDir(), L"Lumetra PC.exe");
        std::filesystem::create_directories(std::filesystem::path(DefaultInstallDir()));
    }
};

TEST(PayloadTest, CommandLineWithTheCampaignValuesOfTheFileName) {
    test::LogCapture log;
    PayloadRig rig;
    rig.system->ownName = "lumetra_setup_2024_news_letter";
    rig.Start();
    rig.view.SetChecked(kCmdDesktopShortcutCheck, false);
    rig.controller().OnCommand(kCmdDesktopShortcutCheck);
    rig.Install();
    ASSERT_EQ(rig.shell->launches.size(), 1u);
    EXPECT_EQ(rig.shell->launches[0].second,
              L"/start_mode_online /very_silent /output_progress:" + rig.channelName + L" /install_path\"" +
                  rig.DefaultInstallDir() + L"\" /option:setup /source:news_letter");
    const std::vector<std::string> lines = log.Take();
    EXPECT_TRUE(Logged(lines, "Option: setup.\n"));
    EXPECT_TRUE(Logged(lines, "Source: news_letter.\n"));

    // The product gets the same campaign values.
    rig.view.Pump();
    ASSERT_EQ(rig.shell->productStarts.size(), 1u);
    EXPECT_EQ(rig.shell->productStarts[0].arguments,
              L" --installmode --runapp --option setup /uimodule=setup --module=setup --ui-module=setup"
              L" --installsource news_letter /source=news_letter --source=news_letter");
}

// Without a name of its own the channel is named from the product's name, as
// the full installer expects. The profile's name is changed so that no other
// run meets this block.
TEST(PayloadTest, ChannelIsNamedFromTheProductByDefault) {
    PayloadRig rig;
    rig.channelName.clear();
    rig.profile->productName = "Lumetra Channel Test";
    rig.Start();
    rig.Install();
    ASSERT_EQ(rig.shell->launches.size(), 1u);
    EXPECT_NE(rig.shell->launches[0].second.find(L" /output_progress:2B4192BA025788517E8A78B820D9CFEF "),
              std::wstring::npos)
        << platform::WideToAnsi(rig.shell->launches[0].second);
}

TEST(PayloadTest, SuccessOpensTheThankYouPageAndStartsTheProductOnce) {
    test::LogCapture log;
    PayloadRig rig;
    SetCurrentUserToken("tok en&x");
    rig.Start();
    rig.Install();
    SetCurrentUserToken("");

    EXPECT_EQ(rig.controller().Progress().page, kFinishPage);
    EXPECT_EQ(rig.controller().Progress().phase, kPhaseDone);
    EXPECT_EQ(rig.controller().Progress().installPermille, 1000u);
    EXPECT_EQ(rig.view.CountEvents("page:2"), 1);
    EXPECT_TRUE(rig.view.HasEvent("timer+:101/500"));
    EXPECT_TRUE(rig.view.HasEvent("timer-:101"));

    ASSERT_EQ(rig.shell->urls.size(), 1u);
    const std::string url = rig.shell->urls[0];
    const std::string thankYou = rig.profile->GetThankYouUrlX64();
    const std::string prefix = thankYou.substr(0, thankYou.find('?') + 1) +
                               "c_app_from=official&c_bm=&c_app=lumetra_photo_enhancer&c_sys=x64&c_dt=popup"
                               "&c_wh=install&c_ad=_lumetra_photo_enhancer_thankyou&c_ver=1337&client_m=";
    EXPECT_EQ(url.rfind(prefix, 0), 0u) << url;
    EXPECT_NE(url.find("&client_t=tok+en%26x&"), std::string::npos) << url;
    EXPECT_NE(url.find("version=1.3.3.7"), std::string::npos) << url;

    const std::vector<std::string> lines = log.Take();
    EXPECT_TRUE(Logged(lines, "ShowFinishWebPage bNewFlag(1)"));
    EXPECT_TRUE(Logged(lines, "ShowFinishWebPage : bNewFlag.\n"));
    EXPECT_TRUE(Logged(lines, "ShellExecute return : 42\n"));
    bool maskedLine = false;
    for (const std::string& line : lines) {
        if (line.rfind("thankyou url: ", 0) == 0) {
            maskedLine = true;
            EXPECT_EQ(line.find("tok"), std::string::npos) << line;
            EXPECT_NE(line.find("client_t=***&"), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(maskedLine);

    // The automatic start, then the close command posted to the window's thread.
    ASSERT_EQ(rig.shell->productStarts.size(), 1u);
    EXPECT_EQ(rig.shell->productStarts[0].arguments, L" --installmode --runapp");
    EXPECT_EQ(rig.shell->productStarts[0].programPath, JoinPath(rig.DefaultInstallDir(), L"Lumetra PC.exe"));
    EXPECT_TRUE(Logged(lines, "Finish and Close Setup!"));
    EXPECT_TRUE(rig.view.HasEvent("post:1612"));
    EXPECT_FALSE(rig.view.Ended());

    rig.view.Pump();
    rig.Settle();
    EXPECT_TRUE(rig.view.Ended());
    EXPECT_EQ(rig.statistics->finishStatus, "success");
    const FinishOptions& finish = rig.statistics->finish;
    EXPECT_EQ(finish.closeWay, "botton");
    EXPECT_TRUE(finish.autoRunApp);
    EXPECT_FALSE(finish.runApp);  // cleared by the automatic start
    EXPECT_EQ(finish.shellExecuteResult, 42);
    EXPECT_TRUE(finish.elevationFactsPresent);
    EXPECT_TRUE(finish.elevationContinued);
    EXPECT_TRUE(finish.elevationShown);
    EXPECT_FALSE(finish.elevationDialogShown);
}

TEST(PayloadTest, FinishPageButtonAfterTheAutomaticStartStartsNothingMore) {
    PayloadRig rig;
    rig.Start();
    rig.Install();
    ASSERT_EQ(rig.shell->productStarts.size(), 1u);
    rig.controller().OnCommand(kCmdInstallButton);  // before the posted close arrives
    EXPECT_EQ(rig.shell->productStarts.size(), 1u);
    rig.view.Pump();
    rig.Settle();
    EXPECT_EQ(rig.view.CountEvents("end:"), 1);
}

TEST(PayloadTest, WithoutTheAutomaticStartTheFinishPageButtonStartsTheProduct) {
    test::LogCapture log;
    PayloadRig rig;
    rig.Start();
    rig.view.SetChecked(kCmdLaunchAfterInstallCheck, false);
    rig.controller().OnCommand(kCmdLaunchAfterInstallCheck);
    rig.Install();
    EXPECT_TRUE(rig.shell->productStarts.empty());
    EXPECT_FALSE(rig.view.HasEvent("post:1612"));

    rig.controller().OnCommand(kCmdInstallButton);
    ASSERT_EQ(rig.shell->productStarts.size(), 1u);
    EXPECT_EQ(rig.shell->productStarts[0].arguments, L" --installmode");
    EXPECT_TRUE(Logged(log.Take(), "Run Kav!!! " +
                                       platform::WideToAnsi(rig.shell->productStarts[0].programPath) +
                                       "  -  --installmode \n"));
    rig.view.Pump();
    EXPECT_TRUE(rig.view.Ended());  // closed at once, without a question
    EXPECT_TRUE(rig.view.Boxes().empty());
    EXPECT_TRUE(rig.statistics->finish.runApp);
    EXPECT_FALSE(rig.statistics->finish.autoRunApp);
    EXPECT_EQ(rig.statistics->finish.closeWay, "other");
}

// A held finish page (the demo's seam) is on the screen before the automatic
// start, and a close during the hold leaves the product unstarted.
TEST(PayloadTest, FinishPageHoldComesBeforeTheAutomaticStart) {
    struct Case {
        bool closeDuringHold;
        size_t productStarts;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.closeDuringHold ? "closed during the hold" : "left alone");
        PayloadRig rig;
        rig.finishHoldMs = 4321;
        std::atomic<int> holds{0};
        rig.clock->onSleep = [&](uint32_t ms) {
            if (ms != rig.finishHoldMs)
                return;
            ++holds;
            EXPECT_EQ(rig.view.LastPage(), kFinishPage);
            {
                std::lock_guard<std::mutex> hold(rig.shell->lock);
                EXPECT_TRUE(rig.shell->productStarts.empty());
            }
            if (c.closeDuringHold)
                rig.controller().OnCommand(kCmdCloseButton);
        };
        rig.Start();
        rig.Install();
        rig.view.Pump();
        rig.Settle();
        EXPECT_EQ(holds, 1);
        EXPECT_EQ(rig.shell->productStarts.size(), c.productStarts);
        EXPECT_EQ(rig.view.CountEvents("end:"), 1);
    }
}

TEST(PayloadTest, ElevatedSetupStartsTheProductThroughTheDesktopUser) {
    PayloadRig rig;
    rig.system->elevated = true;
    rig.Start();
    rig.Install();
    ASSERT_EQ(rig.shell->productStarts.size(), 1u);
    const ProductStart& start = rig.shell->productStarts[0];
    EXPECT_EQ(start.runProgram, L"");
    // The quoted program, a space, then the arguments (which start with their own space).
    EXPECT_EQ(start.runParameters, L"\"" + start.programPath + L"\"  --installmode --runapp");
}

// The user refuses the system's elevation question and answers setup's own
// box: "Continue" asks the system again, "Abort" closes setup without
// installing. The report's elevation facts and outcome follow the last answer.
TEST(PayloadTest, ElevationRefusalsEndAsTheLastAnswerSays) {
    struct Case {
        const char* name;
        int refusals;
        std::deque<BoxAnswer> answers;  // to setup's box, one per refusal
        size_t launches;
        bool installed;  // else abandoned: no installer ran
    };
    const Case cases[] = {
        {"continued, then accepted", 2, {BoxAnswer::First, BoxAnswer::First}, 3, true},
        {"aborted", 1, {BoxAnswer::Second}, 1, false},
        {"continued once, then aborted", 2, {BoxAnswer::First, BoxAnswer::Second}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PayloadRig rig;
        rig.shell->refusals = c.refusals;
        rig.view.answers[QuestionKind::ElevationRefused] = c.answers;
        rig.Start();
        rig.Install();
        EXPECT_EQ(rig.shell->launches.size(), c.launches);
        const std::vector<BoxContent> boxes = rig.view.Boxes();
        ASSERT_EQ(boxes.size(), c.answers.size());
        for (const BoxContent& box : boxes) {
            EXPECT_EQ(box.title, L"Lumetra PC");
            EXPECT_EQ(box.text, GetString(89) + L"\n" + GetString(90) + L"\n\n" + GetString(91));
            EXPECT_EQ(box.firstButton, GetString(58));
            EXPECT_EQ(box.secondButton, GetString(22));
            EXPECT_EQ(box.width, 600);
            EXPECT_EQ(box.height, 260);
        }
        // Either way the window closes through the close button's action, posted
        // to its thread: after the automatic start, or at once after "Abort".
        EXPECT_EQ(rig.controller().Progress().page, kFinishPage);
        EXPECT_TRUE(rig.view.HasEvent("post:1612"));
        EXPECT_EQ(rig.shell->urls.size(), c.installed ? 1u : 0u);
        EXPECT_EQ(rig.shell->productStarts.size(), c.installed ? 1u : 0u);

        rig.view.Pump();
        rig.Settle();
        EXPECT_TRUE(rig.view.Ended());
        EXPECT_EQ(rig.statistics->finishStatus, c.installed ? "success" : "uac_cancel");
        const FinishOptions& finish = rig.statistics->finish;
        EXPECT_EQ(finish.closeWay, "botton");
        EXPECT_TRUE(finish.elevationFactsPresent);
        EXPECT_TRUE(finish.elevationShown);
        EXPECT_TRUE(finish.elevationDialogShown);
        EXPECT_EQ(finish.elevationDialogContinued, c.installed);
        EXPECT_EQ(finish.elevationContinued, c.installed);
        EXPECT_EQ(finish.autoRunApp, c.installed);
    }
}

// The texts as the user reads them, in a language whose word for "official"
// differs from the version resource's (natively the language can be chosen).
TEST(PayloadTest, HeaderCountdownAndElevationBoxAsTheUserReadsThem) {
#ifdef _WIN32
    GTEST_SKIP() << "under Wine the language is the system's";
#else
    test::ScopedEnv german("LUMETRA_LANGID", "0x0407");
    PayloadRig rig;
    rig.shell->refusals = 1;
    rig.view.answers[QuestionKind::ElevationRefused] = {BoxAnswer::First};
    rig.Start();
    EXPECT_EQ(rig.view.Header(), L"1.3.3.7 offiziell (04/02/2024)");
    rig.controller().OnTimer(kCountdownTimer);
    EXPECT_EQ(rig.view.Countdown(), L"Die Installation beginnt automatisch in 30 Sekunden.");
    rig.controller().OnTimer(kCountdownTimer);
    EXPECT_EQ(rig.view.Countdown(), L"Die Installation beginnt automatisch in 29 Sekunden.");

    rig.Install();
    const std::vector<BoxContent> boxes = rig.view.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, L"Lumetra PC");
    EXPECT_EQ(boxes[0].text,
              L"Um Lumetra PC zu installieren, müssen Sie im Dialogfeld der Benutzerkontensteuerung (UAC) "
              L"zustimmen und „Ja“ auswählen. \n"
              L"Lumetra PC greift ausschließlich auf die Installationsdateien zu und speichert nur diese – "
              L"sicher und zuverlässig.\n\n"
              L"Möchten Sie die Installation von Lumetra PC jetzt fortsetzen?");
    EXPECT_EQ(boxes[0].firstButton, L"Fortfahren");
    EXPECT_EQ(boxes[0].secondButton, L"Abbrechen");
#endif
}

// How the full installer's run ends decides everything after it: only an
// installer that ran and left the product behind is an installation (any
// exit code but a crash's); every other end shows the failure page with no
// thank-you page and no product start, and the report names why. An
// installation opens the thank-you page only when it is a new one and the
// launch options allow it; the product starts either way.
TEST(PayloadTest, InstallerEndsDecideThePageTheThankYouPageAndTheStart) {
    struct Case {
        const char* name;
        std::function<void(PayloadRig&)> arrange;
        size_t launches;
        bool installed;
        bool thankYouPage;
        const char* lastError;               // the report's install_last_error
        std::vector<std::string> logStarts;  // the starts of lines the log holds
    };
    const Case cases[] = {
        {"launch failed",
         [](PayloadRig& r) { r.shell->launchError = 2; },  // the file vanished
         1,
         false,
         false,
         "ShellExecuteFailed",
         {"Install File FAILED error code = 0, last error = 2.\n"}},
        {"crash",
         [](PayloadRig& r) { r.shell->process->exitCode = 0xC0000005u; },
         1,
         false,
         false,
         "InstallerCrashed 0xC0000005",
         {"Install FAILED: InstallerCrashed 0xC0000005.\n"}},
        {"no process",
         [](PayloadRig& r) { r.shell->giveProcess = false; },
         1,
         false,
         false,
         "InstallerNotStarted",
         {"Install FAILED: InstallerNotStarted.\n"}},
        {"no product",
         [](PayloadRig& r) { r.shell->process->productToCreate.clear(); },
         1,
         false,
         false,
         "ProductMissing",
         {"Install FAILED: ProductMissing.\n"}},
        // Never started (natively no file carries a trusted signature).
        {"signature refused",
         [](PayloadRig& r) { r.payloadSigner = "Lumetra Technology., Limited"; },
         0,
         false,
         false,
         "SignatureRefused",
         {"Payload signature refused"}},
        {"an ordinary non-zero exit code",
         [](PayloadRig& r) { r.shell->process->exitCode = 3; },
         1,
         true,
         true,
         "NoError",
         {"Install process ended, exit code = 0x00000003.\n", "ShowFinishWebPage bNewFlag(1)"}},
        {"over an earlier installation",
         [](PayloadRig& r) {
             test::WriteFileText(std::filesystem::path(r.DefaultInstallDir()) / "uninstall.exe", "x");
         },
         1,
         true,
         false,
         "NoError",
         {"Begin IsNewInstall : bHasOldVersion (1)\n", "IsNewInstall : bHasOldVersion(1).\n",
          "ShowFinishWebPage bNewFlag(0)"}},
        {"thank-you page switched off",
         [](PayloadRig& r) { r.launch.showThankYouPage = 0; },
         1,
         true,
         false,
         "NoError",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        PayloadRig rig;
        c.arrange(rig);
        rig.Start();
        rig.Install();
        const std::vector<std::string> lines = log.Take();
        for (const std::string& start : c.logStarts) {
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&start](const std::string& line) {
                return line.rfind(start, 0) == 0;
            })) << start;
        }
        EXPECT_EQ(rig.shell->launches.size(), c.launches);
        const int page = c.installed ? kFinishPage : kFailurePage;
        EXPECT_EQ(rig.controller().Progress().page, page);
        EXPECT_EQ(rig.view.LastPage(), page);
        EXPECT_EQ(rig.controller().Progress().failure,
                  c.installed ? FailureKind::None : FailureKind::Install);
        EXPECT_EQ(rig.shell->urls.size(), c.thankYouPage ? 1u : 0u);
        EXPECT_EQ(rig.controller().GetFinishOptions().shellExecuteResult, c.thankYouPage ? 42 : -1);
        EXPECT_EQ(rig.shell->productStarts.size(), c.installed ? 1u : 0u);
        EXPECT_EQ(rig.view.HasEvent("post:1612"), c.installed);
        EXPECT_EQ(rig.controller().GetFinishOptions().autoRunApp, c.installed);
        InstallReport& report = *rig.controller().GetInstallReport();
        EXPECT_EQ(report.GetInstallStatus(), c.installed ? "success" : "install_fail");
        const nlohmann::json finish = report.BuildFinishSection({});
        EXPECT_EQ(finish["install_last_error"].get<std::string>(), c.lastError);
        EXPECT_EQ(finish["show_thankyou"].get<std::string>(), c.thankYouPage ? "true" : "false");
    }
}

// "Try Again" after a failed installation runs the same file again: the new
// attempt's engine finds it complete and verified, nothing is downloaded.
TEST(PayloadTest, TryAgainAfterAFailedInstallationRunsTheVerifiedFileAgain) {
    PayloadRig rig;
    test::EngineScript complete;
    complete.endValue1 = 0;
    complete.endValue2 = 1;
    complete.error = DownloadError::NoNeedDownload;
    rig.engines->scripts.push_back(complete);
    rig.shell->process->exitCode = 0xC0000005u;  // the first run crashes
    rig.Start();
    rig.Install();
    ASSERT_EQ(rig.controller().Progress().failure, FailureKind::Install);

    rig.shell->process->exitCode = 0;
    rig.Install();  // "Try Again"
    ASSERT_EQ(rig.engines->made.size(), 2u);
    EXPECT_EQ(rig.engines->Engine(1)->savePath, rig.engines->Engine(0)->savePath);
    ASSERT_EQ(rig.shell->launches.size(), 2u);
    EXPECT_EQ(rig.shell->launches[1], rig.shell->launches[0]);
    EXPECT_EQ(rig.controller().Progress().page, kFinishPage);
    EXPECT_EQ(rig.controller().Progress().failure, FailureKind::None);
    EXPECT_EQ(rig.controller().GetInstallReport()->GetInstallStatus(), "success");
}

// The verified file is held from its check to the installer's start: on
// Windows nothing can open it for writing meanwhile; a further start after
// "Continue" checks it again and starts nothing when it changed (natively the
// hold cannot shut writers out, so there the change happens).
TEST(PayloadTest, FileChangedUnderTheElevationQuestionIsNotStarted) {
    test::LogCapture log;
    PayloadRig rig;
    rig.shell->refusals = 1;
    rig.view.answers[QuestionKind::ElevationRefused] = {BoxAnswer::First};
    std::atomic<bool> changed{false};
    rig.view.whileAsking = [&rig, &changed](const BoxContent&) {
        if (FILE* file = platform::OpenFile(platform::AnsiToWide(rig.engines->Engine(0)->savePath), "r+b")) {
            changed = std::fputc('P', file) == 'P';
            std::fclose(file);
        }
    };
    rig.Start();
    rig.Install();
#ifdef _WIN32
    EXPECT_FALSE(changed) << "the held file was opened for writing";
    EXPECT_EQ(rig.shell->launches.size(), 2u);
    EXPECT_EQ(rig.controller().Progress().page, kFinishPage);
    return;
#endif
    ASSERT_TRUE(changed);
    EXPECT_EQ(rig.shell->launches.size(), 1u);
    EXPECT_EQ(rig.controller().Progress().page, kFailurePage);
    EXPECT_EQ(rig.controller().Progress().failure, FailureKind::Install);
    EXPECT_TRUE(Logged(log.Take(), "The downloaded file changed before the installer could start.\n"));
    const nlohmann::json finish = rig.controller().GetInstallReport()->BuildFinishSection({});
    EXPECT_NE(finish.dump().find("PayloadChanged"), std::string::npos) << finish.dump();
}

TEST(PayloadTest, ProgressComesThroughTheChannelOnTheTimer) {
    PayloadRig rig;
    rig.shell->process->holdUntilReleased = true;
    rig.Start();
    rig.controller().OnCommand(kCmdInstallButton);
    ASSERT_TRUE(rig.shell->process->WaitStarted(30000));
    EXPECT_TRUE(rig.view.TimerRunning(kProgressChannelTimer));

    ProgressChannel installer;  // the full installer's side
    ASSERT_TRUE(installer.Open(rig.channelName));
    struct Step {
        const char* text;
        uint32_t shown;
    };
    const Step steps[] = {
        {"pos:250", 250}, {"pos:1001", 250},  {"pos:-5", 250}, {"a:b:c", 250},
        {"pos:", 250},    {"pos:1000", 1000}, {":400", 400},
    };
    for (const Step& step : steps) {
        installer.Write(step.text);
        rig.controller().OnTimer(kProgressChannelTimer);
        EXPECT_EQ(rig.controller().Progress().installPermille, step.shown) << step.text;
    }
    // The installer ends at 400: the end of the run completes the bar.
    rig.shell->process->Release();
    rig.Settle();
    EXPECT_EQ(rig.controller().Progress().installPermille, 1000u);
    EXPECT_FALSE(rig.view.TimerRunning(kProgressChannelTimer));
    // A tick queued before the stop reads nothing: the channel is closed,
    // although the installer's side still holds the block and writes into it.
    ASSERT_TRUE(installer.Write("pos:250"));
    rig.controller().OnTimer(kProgressChannelTimer);
    EXPECT_EQ(rig.controller().Progress().installPermille, 1000u);
}

// Quit while the full installer runs: the installer is left to finish (it
// runs elevated; stopping it would break the installation), the window closes
// without waiting for it, and nothing reaches the window after it ended.
TEST(PayloadTest, QuitWhileInstallingLeavesTheInstallerAndTouchesNoWindowAfterTheEnd) {
    PayloadRig rig;
    rig.shell->process->holdUntilReleased = true;
    rig.view.answers[QuestionKind::Quit] = {BoxAnswer::First};
    rig.Start();
    rig.controller().OnCommand(kCmdInstallButton);
    ASSERT_TRUE(rig.shell->process->WaitStarted(30000));
    rig.controller().OnCommand(kCmdCloseButton);  // asks, the user confirms, the sequence runs
    rig.view.Pump();
    EXPECT_TRUE(rig.view.Ended());
    EXPECT_FALSE(rig.shell->process->Ended()) << "the close waited for the installer";
    EXPECT_EQ(rig.statistics->finishStatus, "install_cancel");
    rig.shell->process->Release();  // the full installer ends after all
    rig.Settle();
    EXPECT_TRUE(rig.shell->urls.empty());
    EXPECT_TRUE(rig.shell->productStarts.empty());
    EXPECT_FALSE(rig.statistics->finish.autoRunApp);
    EXPECT_EQ(rig.view.CallsAfterEnd(), std::vector<std::string>{});
}

}  // namespace
}  // namespace lm
