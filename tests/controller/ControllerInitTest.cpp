// The controller's initialisation, countdown, commands and close sequence,
// driven through a recording view.
#include <gtest/gtest.h>

#include <algorithm>

#include "ControllerFakes.h"
#include "controller/SetupIds.h"
#include "localisation/LogCapture.h"
#include "statistics/InstallReport.h"
#include "system/Folders.h"
#include "system/Platform.h"
#include "system/Strings.h"
#include "localisation/Localisation.h"

namespace lm {
namespace {

using test::ControllerRig;

// The lines of `lines` that start with one of `prefixes`, in their order.
std::vector<std::string> Matching(const std::vector<std::string>& lines,
                                  const std::vector<std::string>& prefixes) {
    // The result keeps the order of the log lines, not of the prefixes, so one comparison checks
    // both the text and the sequence of steps. A line that fitted two of the prefixes would be
    // added twice, so callers pass prefixes that do not overlap.
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        for (const std::string& prefix : prefixes) {
            // A line shorter than the prefix compares as unequal, so it needs no length check of
            // its own.
            if (line.compare(0, prefix.size(), prefix) == 0)
                found.push_back(line);
        }
    }
    return found;
}

TEST(ControllerInitTest, FreshMachineStepsAndLogLines) {
    test::LogCapture log;
    ControllerRig rig;
    SetupController& controller = rig.Start();
    // Initialisation also starts work on other threads; waiting for it here means the log and the
    // statistics are complete before they are read.
    rig.Settle();

    const std::vector<std::string> lines = log.Take();
    const std::vector<std::string> expected = {
        "Read Setup Cfg Flag : -1, root(Lumetra PC), key(cfg_flag).\n",
        "Serial number is: 00-11-22-33-44-55",
        "Don't find install path for old version.\n",
        "Option: .\n",
        "Source: .\n",
        "Install type new.\n",
    };
    // The filter names more prefixes than the expected list has lines for: "Find install" and "Get
    // version" must not turn up on a fresh machine, and a line with either would make the lists
    // differ.
    EXPECT_EQ(Matching(lines, {"Read Setup", "Serial", "Don't find", "Find install", "Option", "Source",
                               "Install type", "Get version"}),
              expected);
    // Only the number of these lines is checked; the language itself is left open.
    EXPECT_EQ(Matching(lines, {"Language is"}).size(), 1u);

    EXPECT_TRUE(rig.view.HasEvent("title:Lumetra PC Installer"));
    const PageSetup pages = rig.view.Pages();
    EXPECT_EQ(pages.installDir, rig.DefaultInstallDir());
    EXPECT_TRUE(pages.desktopShortcut);
    EXPECT_TRUE(pages.joinProgram);
    EXPECT_TRUE(pages.acceptChecked);
    // The word "official" in the version text is shown in its localised form, string 56, so the
    // expectation is built from the same string table and holds in any language.
    EXPECT_EQ(rig.view.Header(), ReplaceAll(L"1.3.3.7 official (04/02/2024)", L"official", GetString(56)));
    EXPECT_TRUE(rig.view.TimerRunning(kCountdownTimer));
    EXPECT_TRUE(rig.view.HasEvent("timer+:1/1000"));
    EXPECT_EQ(controller.ProductVersion(), "1.3.3.7");
    EXPECT_EQ(controller.GetInstallType(), InstallType::New);

    // The view's steps in their order: skin before the pages, painting after them.
    const std::vector<std::string> events = rig.view.Events();
    // An event that is missing gets the position past the end. A missing "pages" or "painting"
    // therefore fails the comparison where it stands on the left, and the timer event, which only
    // stands on the right, is checked for presence above.
    const auto at = [&](const std::string& e) {
        return std::find(events.begin(), events.end(), e) - events.begin();
    };
    EXPECT_LT(at("skin"), at("pages"));
    EXPECT_LT(at("pages"), at("painting"));
    EXPECT_LT(at("painting"), at("timer+:1/1000"));

    EXPECT_EQ(rig.statistics->startReports, 1);
    // The count is asserted, not just expected, because the next line indexes the first element.
    ASSERT_EQ(rig.statistics->cookieFolders.size(), 1u);
    EXPECT_EQ(rig.statistics->cookieFolders[0], rig.DefaultInstallDir());
    ASSERT_NE(controller.GetInstallReport(), nullptr);
    EXPECT_EQ(controller.GetInstallReport()->Identity().version, "1337");
    EXPECT_EQ(controller.GetInstallReport()->Identity().installType, "new");
    EXPECT_EQ(controller.GetInstallReport()->AppFrom(), "official");
}

TEST(ControllerInitTest, EarlierInstallationAndRememberedOptions) {
    test::LogCapture log;
    ControllerRig rig;
    // A folder named outside the ANSI code page comes back whole.
    const std::wstring earlier = L"D:\\Программы\\王芳\\Lumetra PC";
    // The rig's fakes are filled in before Start, because the controller reads them while it
    // initialises.
    rig.system->installLocations["Lumetra PC"] = earlier;
    // A stored 2 clears the desktop box and leaves the join box ticked. With no stored value,
    // which the fresh machine logs as -1, both are ticked.
    rig.system->dwords["Lumetra PC|cfg_flag"] = 2;
    SetupController& controller = rig.Start();
    rig.Settle();

    const std::vector<std::string> lines = log.Take();
    // The log holds the folder in the ANSI code page, where characters may be lost, so the
    // expected line goes through the same conversion. The controller's own folder is compared
    // below in its wide form.
    EXPECT_EQ(Matching(lines, {"Find install path"}),
              std::vector<std::string>{"Find install path: (" + platform::WideToAnsi(earlier) + ")\n"});
    EXPECT_EQ(Matching(lines, {"Read Setup"}),
              std::vector<std::string>{"Read Setup Cfg Flag : 2, root(Lumetra PC), key(cfg_flag).\n"});
    EXPECT_EQ(controller.InstallDir(), earlier);
    // The earlier install location is enough for Overwrite here; this case puts no files in the
    // user's folders.
    EXPECT_EQ(controller.GetInstallType(), InstallType::Overwrite);
    const PageSetup pages = rig.view.Pages();
    EXPECT_FALSE(pages.desktopShortcut);
    EXPECT_TRUE(pages.joinProgram);
    // The finish report says what the boxes say, not the defaults.
    const FinishOptions options = controller.GetFinishOptions();
    EXPECT_FALSE(options.createDesktop);
    EXPECT_TRUE(options.addPlan);
}

TEST(ControllerInitTest, InstallTypeFromTheUsersFolders) {
    struct Case {
        std::vector<std::string> documentFiles;
        std::vector<std::string> appDataFiles;
        InstallType expected;
    };
    // Log/install.log alone still counts as a new installation, but one more file beside it, even
    // in the same Log folder, makes it a reinstallation. A file in the application data folder
    // with nothing among the documents gives Overwrite.
    const Case cases[] = {
        {{}, {}, InstallType::New},
        {{"Log/install.log"}, {}, InstallType::New},
        {{"Log/install.log", "settings.ini"}, {}, InstallType::Reinstall},
        {{"Log/install.log", "Log/other.log"}, {}, InstallType::Reinstall},
        {{}, {"cache.db"}, InstallType::Overwrite},
    };
    for (const Case& c : cases) {
        // Each case gets its own rig and so its own scratch folder; files left by one case would
        // otherwise change the type found in the next.
        ControllerRig rig;
        for (const std::string& file : c.documentFiles) {
            const auto path = std::filesystem::path(rig.system->documents) / "Lumetra" / file;
            // Some files sit a level deeper, in Log, so the parent folders are made from the full
            // path of the file.
            std::filesystem::create_directories(path.parent_path());
            test::WriteFileText(path, "x");
        }
        for (const std::string& file : c.appDataFiles) {
            const auto path = std::filesystem::path(rig.system->appData) / "Lumetra" / file;
            std::filesystem::create_directories(path.parent_path());
            test::WriteFileText(path, "x");
        }
        rig.Start();
        EXPECT_EQ(rig.controller().GetInstallType(), c.expected)
            << c.documentFiles.size() << c.appDataFiles.size();
    }
}

TEST(ControllerInitTest, MissingVersionTextAndRegisteredEmail) {
    test::LogCapture log;
    ControllerRig rig;
    rig.system->resources.erase(kVersionTextX64);
    rig.system->email = "someone@example.com";
    SetupController& controller = rig.Start();
    EXPECT_EQ(controller.ProductVersion(), "1.0.0.1");
    EXPECT_EQ(rig.view.Header(), L"");
    EXPECT_EQ(Matching(log.Take(), {"Get version"}), std::vector<std::string>{"Get version error!!\n"});
    // No brand folder: the e-mail key would have an empty component and is not read.
    EXPECT_TRUE(rig.system->emailReads.empty());
    EXPECT_EQ(controller.GetInstallReport()->Identity().userEmail, "");

    // The second rig differs in having a brand folder, which is what makes the controller ask for
    // the e-mail and pass it on to the report.
    ControllerRig branded;
    branded.profile->brand = "BrandCo";
    branded.system->email = "someone@example.com";
    branded.Start();
    EXPECT_EQ(branded.system->emailReads, std::vector<std::string>{"BrandCo"});
    EXPECT_EQ(branded.controller().GetInstallReport()->Identity().userEmail, "someone@example.com");
    // The brand adds a level to the default folder: program files, then BrandCo, then Lumetra PC.
    EXPECT_EQ(branded.view.Pages().installDir,
              JoinPath(branded.system->programFiles,
                       L"BrandCo" + std::wstring(1, platform::kPathSep) + L"Lumetra PC"));
}

TEST(CountdownTest, ThirtyToZeroThenTheInstallStartsByItself) {
    ControllerRig rig;
    // Each engine takes one script and an empty queue makes its creation fail, so a default
    // script, a run that finishes and writes its file, is queued for the automatic install.
    rig.engines->scripts.push_back({});
    rig.Start();
    const std::wstring text = GetString(53);
    // Counting from 30 down to 0 takes 31 ticks: tick 0 shows 30 and tick 30 shows 0. The page is
    // checked before every tick, so an installation that started early would be noticed.
    for (int tick = 0; tick < 31; ++tick) {
        EXPECT_EQ(rig.controller().Progress().page, kWelcomePage) << tick;
        rig.controller().OnTimer(kCountdownTimer);
        EXPECT_EQ(rig.view.Countdown(), ReplaceAll(text, L"XXX", std::to_wstring(30 - tick)));
    }
    rig.Settle();
    EXPECT_FALSE(rig.view.TimerRunning(kCountdownTimer));
    EXPECT_TRUE(rig.controller().GetFinishOptions().autoInstall);
    EXPECT_EQ(rig.shell->launches.size(), 1u);  // the download ran and the full installer started
}

TEST(CountdownTest, OpeningTheOptionsStopsItForGood) {
    ControllerRig rig;
    rig.Start();
    rig.controller().OnTimer(kCountdownTimer);
    // Changing the box in the view does not tell the controller anything; the command does that,
    // so the new state has to be in place before it is sent.
    rig.view.SetChecked(kCmdCustomCheck, true);
    rig.controller().OnCommand(kCmdCustomCheck);
    EXPECT_TRUE(rig.view.HasEvent("panel:open"));
    EXPECT_FALSE(rig.view.TimerRunning(kCountdownTimer));
    rig.view.SetChecked(kCmdCustomCheck, false);
    rig.controller().OnCommand(kCmdCustomCheck);
    EXPECT_TRUE(rig.view.HasEvent("panel:closed"));
    // Closing the panel again must not bring the countdown back.
    EXPECT_FALSE(rig.view.TimerRunning(kCountdownTimer));
}

TEST(CommandTest, BoxesAndButtons) {
    ControllerRig rig;
    rig.Start();
    rig.view.SetChecked(kCmdAcceptCheck, false);
    rig.controller().OnCommand(kCmdAcceptCheck);
    EXPECT_TRUE(rig.view.HasEvent("button:off"));
    rig.view.SetChecked(kCmdAcceptCheck, true);
    rig.controller().OnCommand(kCmdAcceptCheck);
    EXPECT_TRUE(rig.view.HasEvent("button:on"));

    rig.view.SetChecked(kCmdDesktopShortcutCheck, false);
    rig.controller().OnCommand(kCmdDesktopShortcutCheck);
    rig.view.SetChecked(kCmdJoinProgramCheck, false);
    rig.controller().OnCommand(kCmdJoinProgramCheck);
    // Both options start out ticked, so the two false values show that the commands reached the
    // controller.
    const FinishOptions options = rig.controller().GetFinishOptions();
    EXPECT_FALSE(options.createDesktop);
    EXPECT_FALSE(options.addPlan);

    EXPECT_TRUE(rig.controller().OnCommand(kCmdMinimizeButton));
    EXPECT_TRUE(rig.view.HasEvent("minimize"));
    EXPECT_FALSE(rig.controller().OnCommand(1000));  // the uninstall layout's commands are not ours

    rig.controller().OnCommand(kCmdLicenseLink);
    ASSERT_EQ(rig.shell->urls.size(), 1u);
    const std::string license = rig.profile->GetLicenseUrl();
    // The expected start is the profile's address up to and including the question mark, followed
    // by the first parameters. It stops at c_bm= because that value is not fixed by the test.
    const std::string prefix = license.substr(0, license.find('?') + 1) + "c_app_from=official&c_bm=";
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(rig.shell->urls[0].rfind(prefix, 0), 0u) << rig.shell->urls[0];
    EXPECT_NE(rig.shell->urls[0].find("c_dt=click&c_wh=install&c_ad=_lumetra_photo_enhancer&c_ver=1337&"),
              std::string::npos);
    // The version appears twice in the address: without dots in c_ver and with them in version.
    EXPECT_NE(rig.shell->urls[0].find("&version=1.3.3.7"), std::string::npos);
}

TEST(CloseTest, NoKeepsTheWindowAndTheCountdown) {
    ControllerRig rig;
    rig.view.answers[QuestionKind::Quit] = {BoxAnswer::Second};
    rig.Start();
    rig.controller().OnTimer(kCountdownTimer);  // shows 30
    rig.controller().OnCommand(kCmdCloseButton);
    ASSERT_EQ(rig.view.Boxes().size(), 1u);
    EXPECT_EQ(rig.view.Boxes()[0].text, GetString(92));
    EXPECT_EQ(rig.view.Boxes()[0].firstButton, GetString(19));
    EXPECT_EQ(rig.view.Boxes()[0].secondButton, GetString(20));
    EXPECT_FALSE(rig.view.Ended());
    EXPECT_FALSE(rig.controller().IsClosing());
    EXPECT_EQ(rig.controller().GetFinishOptions().closeWay,
              "other");  // the close button's reason is taken back
    // The first tick showed 30 and the refused question used up none, so the next one shows 29.
    rig.controller().OnTimer(kCountdownTimer);
    EXPECT_EQ(rig.view.Countdown(), ReplaceAll(GetString(53), L"XXX", L"29"));
}

TEST(CloseTest, CountdownPausesUnderTheQuestionAndClosesOnce) {
    ControllerRig rig;
    rig.countdownFrom = 0;               // the next tick would start the installation
    // With a script ready, an installation started by mistake would create an engine, which the
    // check on the engines made would catch.
    rig.engines->scripts.push_back({});  // and could download
    rig.view.answers[QuestionKind::Quit] = {BoxAnswer::First};
    // This runs inside AskQuestion, before the close command has returned, so the controller is
    // entered again on the same thread.
    rig.view.whileAsking = [&rig](const BoxContent&) {
        // The box's message loop runs the window's other messages meanwhile.
        for (int i = 0; i < 3; ++i)
            rig.controller().OnTimer(kCountdownTimer);
        rig.controller().OnClose();  // a second WM_CLOSE while asking
    };
    rig.Start();
    rig.controller().OnCommand(kCmdCloseButton);
    // Commands posted by other threads wait in the view until Pump delivers them; without it the
    // dialog would not be seen to end.
    rig.view.Pump();  // the close worker's end arrives on the window's thread
    EXPECT_EQ(rig.view.Boxes().size(), 1u);
    EXPECT_EQ(rig.view.CountEvents("countdown"), 0);  // no tick counted while the question was open
    EXPECT_EQ(rig.controller().Progress().page, kWelcomePage);
    EXPECT_EQ(rig.engines->made.size(), 0u);
    EXPECT_TRUE(rig.view.HasEvent("hide"));
    EXPECT_TRUE(rig.view.Ended());
    EXPECT_EQ(rig.statistics->finishReports, 1);
    // After a confirmed close the button's reason stays in the report, whereas a refusal puts it
    // back to "other".
    EXPECT_EQ(rig.statistics->finish.closeWay, "botton");
    EXPECT_EQ(rig.statistics->finishStatus, "cancel");

    rig.controller().OnClose();  // after the sequence: ignored as well
    EXPECT_EQ(rig.statistics->finishReports, 1);
    EXPECT_EQ(rig.view.CountEvents("end:"), 1);
}

TEST(CloseTest, FinishAndFailurePagesCloseWithoutAQuestion) {
    ControllerRig rig;
    rig.engines->scripts.push_back(test::FailedRun());
    rig.Start();
    rig.Install();
    // The test stops here if the failure page was not reached, since closing from the welcome page
    // would ask the question and the checks below would mislead.
    ASSERT_EQ(rig.controller().Progress().page, kFailurePage);
    rig.controller().OnCommand(kCmdCloseButton);
    rig.view.Pump();
    EXPECT_TRUE(rig.view.Boxes().empty());
    EXPECT_TRUE(rig.view.Ended());
    // The status reflects the failed download, not the "cancel" reported when the user quits from
    // the welcome page.
    EXPECT_EQ(rig.statistics->finishStatus, "downLoad_fail");
}

}  // namespace
}  // namespace lm
