// setup.exe's whole job under Wine, from the outside: its real window and
// controller against the mirror farm, the stand-in services, installer and
// product (SetupRunRig). Each test is one run: the countdown start through the
// download, the installation and the automatic product start; the options
// panel, a refused elevation and the finish page's button; a refusal ended
// with Abort; every mirror refusing, then "Try Again"; closing after a failed
// download and during one; a crashing installer; a verified file already in
// Downloads. Screenshots go to artifacts/ui/e2e-*.bmp.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "SetupRunRig.h"
#include "controller/PayloadRules.h"
#include "controller/ProgressChannel.h"
#include "controller/SetupIds.h"
#include "statistics/HttpClient.h"
#include "statistics/ZipReader.h"
#include "system/Folders.h"
#include "system/JFile.h"
#include "system/Platform.h"
#include "system/Strings.h"

namespace lm {
namespace {

using test::Json;
using test::ReceivedReport;
using test::SetupRunRig;

constexpr int kRunMs = 90000;   // one whole run of setup.exe, at most
constexpr int kStepMs = 30000;  // one step of it (a page, a log line), at most

std::vector<std::string> MirrorAddresses() {
    return {test::MirrorAddress(11), test::MirrorAddress(12), test::MirrorAddress(13)};
}

Json Mirrors(const Json& faults = Json::object()) {
    Json mirrors = Json::array();
    for (const std::string& address : MirrorAddresses()) {
        Json mirror = faults;
        mirror["address"] = address;
        mirrors.push_back(mirror);
    }
    return mirrors;
}

// The finish report: the one report that is not the start report.
std::optional<ReceivedReport> FinishReport(const std::vector<ReceivedReport>& reports) {
    std::optional<ReceivedReport> finish;
    int count = 0;
    for (const ReceivedReport& report : reports) {
        if (report.install.value("install_status", "") != "start") {
            finish = report;
            ++count;
        }
    }
    EXPECT_EQ(count, 1) << "finish reports received";
    return finish;
}

// The report's install section has these values (a table: key, value).
void ExpectReported(const Json& install, const std::vector<std::pair<std::string, Json>>& expected) {
    for (const auto& [key, value] : expected)
        EXPECT_EQ(install.value(key, Json()), value) << key;
}

// The full installer's log as the archive attached to a report carries it
// (entry "install.log"); empty when there is no archive or no such entry.
std::string ArchivedInstallerLog(const ReceivedReport& report) {
    if (!report.meta["files"].contains("upload_file"))
        return {};
    const Json& file = report.meta["files"]["upload_file"];
    EXPECT_EQ(file.value("filename", ""), "installEx.zip");
    EXPECT_EQ(report.meta["fields"].value("upload_type", ""), report.install.value("install_status", ""));
    std::vector<test::ZipEntry> entries;
    EXPECT_TRUE(test::ReadZip(report.dir / file.value("stored", ""), &entries));
    for (const test::ZipEntry& entry : entries) {
        if (entry.name == "install.log")
            return entry.contents;
    }
    return {};
}

// What an earlier full installer left in the log folder, which a failed run's report packs.
constexpr char kInstallerLog[] = "full installer: an earlier attempt's log\r\n";

// The stand-in installer's command line and its arguments as it read them.
std::vector<std::string> ExpectedInstallerRecord(const SetupRunRig& rig, bool desktop) {
    const std::string installer = platform::WideToAnsi(rig.DownloadTarget());
    const std::string folder = platform::WideToAnsi(rig.InstallFolder());
    const std::string channel = "/output_progress:" + platform::WideToAnsi(ProgressChannelName("Lumetra PC"));
    std::vector<std::string> args = {"/start_mode_online", "/very_silent", channel};
    if (desktop)
        args.push_back("/desktop");
    args.insert(args.end(), {"/install_path" + folder, "/option:setup", "/source:e2e"});

    std::vector<std::string> record = {"command_line=\"" + installer + "\" /start_mode_online /very_silent " +
                                       channel + (desktop ? " /desktop" : "") + " /install_path\"" + folder +
                                       "\" /option:setup /source:e2e"};
    for (size_t i = 0; i < args.size(); ++i)
        record.push_back("arg" + std::to_string(i + 1) + "=" + args[i]);
    return record;
}

// The campaign part of the product's command line (from setup's file name).
constexpr char kProductCampaign[] =
    " --option setup /uimodule=setup --module=setup --ui-module=setup --installsource e2e /source=e2e "
    "--source=e2e";

class SetupFlowsWinTest : public ::testing::Test {
protected:
    // The services and a farm of three regular mirrors named by the manifest.
    void StartStandins(const Json& mirrors = Mirrors()) {
        ASSERT_TRUE(rig_.StartStandins(MirrorAddresses(), mirrors));
    }

    void ExpectExitsByItself() {
        DWORD code = 99;
        ASSERT_TRUE(rig_.WaitForExit(kRunMs, &code)) << rig_.Log();
        EXPECT_EQ(code, 0u);
    }

    SetupRunRig rig_;
};

TEST_F(SetupFlowsWinTest, CountdownRunDownloadsInstallsAndStartsTheProduct) {
    ASSERT_NO_FATAL_FAILURE(StartStandins());
    const std::wstring relayName = L"LumetraE2eRelay" + std::to_wstring(::GetCurrentProcessId());
    ProgressChannel relay;
    ASSERT_TRUE(relay.Create(relayName));
    rig_.Set("LUMETRA_SEAM_RELAY", platform::WideToAnsi(relayName));
    rig_.Set("LUMETRA_SEAM_COUNTDOWN", "3");
    rig_.Set("LUMETRA_SEAM_ANSWER_QUIT", "second");
    rig_.Set("LUMETRA_STANDIN_STEP_MS", "100");
    rig_.Set("LUMETRA_STANDIN_HOLD_MS", "1500");  // full, and still running
    ASSERT_TRUE(rig_.StartSetup());

    // Closing during the countdown, answered "No": the countdown goes on and starts the installation.
    rig_.Post(WM_CLOSE);

    // The bar follows the installer's channel, and is full while the installer still runs.
    std::vector<int64_t> shown;
    bool fullWhileRunning = false;
    bool shot = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(rig_.TimeLeft(kRunMs));
    while (std::chrono::steady_clock::now() < deadline && !rig_.WaitForLog("Install process ended", 0)) {
        const std::optional<int64_t> value = ParseProgressText(relay.Read());
        if (value && (shown.empty() || shown.back() != *value))
            shown.push_back(*value);
        if (value && *value == 1000 && !rig_.WaitForLog("Install process ended", 0))
            fullWhileRunning = true;
        if (value && *value >= 300 && !shot)
            shot = rig_.SaveShot("e2e-installing");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(fullWhileRunning) << "the bar was not full before the completion step";
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](int64_t v) { return v > 0 && v < 1000; }))
        << "the bar did not move with the installer";
    EXPECT_EQ(shown.back(), 1000);
    ExpectExitsByItself();

    const std::string log = rig_.Log();
    EXPECT_EQ(test::FirstMissingInOrder(
                  log, {"Setup Init. Version 1.0.6.0",
                        "Test seam: manifest",
                        "Test seam: services at",
                        "Read Setup Cfg Flag : -1",
                        "Install type new.",
                        "Test seam: QUIT answered second",
                        "SetupDlg::OnBtnInstall, eInstall(0).",
                        "OnBtnInstall(OnInstall)",
                        "Download_CheckPing: ID(0), Invalid(true)",
                        "Download_CheckDownload: ID(2), FileSizeConsistent(true) NetworkNotFull(true).",
                        "Download_BeginDownload : OpenFile(1)",
                        "Download_CheckFinish : Finish download.",
                        "Download Finish Result : succeed(5).",
                        "Begin install...",
                        "Begin IsNewInstall",
                        "Option: setup.",
                        "Source: e2e.",
                        "Install process ended, exit code = 0x00000000.",
                        "ShowFinishWebPage bNewFlag(1)",
                        "thankyou url: ",
                        "ShellExecute return : 42",
                        "Run Kav!!! ",
                        "Finish and Close Setup!"}),
              "")
        << log;

    // The verified file came from the farm's three mirrors.
    std::string downloaded;
    ASSERT_TRUE(ReadFileBytes(rig_.DownloadTarget(), &downloaded));
    EXPECT_TRUE(downloaded == rig_.PayloadBytes());
    std::set<std::string> serving;
    for (const Json& request : rig_.MirrorRequests()) {
        if (request.value("method", "") == "GET" && request.value("bytes", 0) > 0)
            serving.insert(request.value("mirror", ""));
    }
    EXPECT_EQ(serving.size(), 3u);

    // The full installer saw the exact command line.
    EXPECT_EQ(test::SplitLines(rig_.InstallerRecord()), ExpectedInstallerRecord(rig_, true));

    // The thank-you page opened with the user's token; the log shows it masked.
    const std::vector<std::string> urls = test::SplitLines(rig_.UrlLog());
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].rfind("http://127.0.0.1:18470/thank-you/?", 0), 0u) << urls[0];
    EXPECT_NE(urls[0].find("&client_t=standin-token&"), std::string::npos) << urls[0];
    EXPECT_NE(
        log.find("thankyou url: " + ReplaceAll(urls[0], std::string("standin-token"), std::string("***"))),
        std::string::npos)
        << log;
    EXPECT_EQ(log.find("standin-token"), std::string::npos);

    // The product started by itself, once.
    const std::string program = platform::WideToAnsi(JoinPath(rig_.InstallFolder(), L"Lumetra PC.exe"));
    EXPECT_EQ(test::SplitLines(rig_.WaitForProductRecord(kStepMs)),
              std::vector<std::string>{"\"" + program + "\"  --installmode --runapp" + kProductCampaign});

    const std::vector<ReceivedReport> reports = rig_.Reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().install.value("install_status", ""), "start");
    const std::optional<ReceivedReport> finish = FinishReport(reports);
    ASSERT_TRUE(finish);
    ExpectReported(finish->install, {{"install_status", "success"},
                                     {"auto_install", "true"},
                                     {"auto_run_app", "true"},
                                     {"show_thankyou", "true"},
                                     {"shellexe_return", 42},
                                     {"close_way", "botton"},
                                     {"create_desktop", "true"}});
    EXPECT_TRUE(finish->meta["files"].empty()) << "a successful run sends no log archive";
}

TEST_F(SetupFlowsWinTest, RefusedElevationContinuedThenTheFinishPageStartsTheProduct) {
    ASSERT_NO_FATAL_FAILURE(StartStandins());
    rig_.Set("LUMETRA_SEAM_REFUSE_ELEVATION", "1");
    rig_.Set("LUMETRA_SEAM_ANSWER_ELEVATION", "first");  // "Continue"
    rig_.Set("LUMETRA_STANDIN_STEP_MS", "20");
    ASSERT_TRUE(rig_.StartSetup());

    // The options panel (it stops the countdown): no desktop shortcut, no automatic start.
    rig_.Command(kCmdCustomCheck);
    rig_.Command(kCmdDesktopShortcutCheck);
    rig_.Command(kCmdLaunchAfterInstallCheck);
    rig_.PressMainButton();
    ASSERT_TRUE(rig_.WaitForLog("ShellExecute return : 42", kRunMs)) << rig_.Log();
    ASSERT_TRUE(rig_.WaitForPage(SetupRunRig::Page::Finish, kStepMs));
    EXPECT_TRUE(rig_.SaveShot("e2e-finish"));
    EXPECT_EQ(rig_.Log().find("Run Kav"), std::string::npos) << "the product started by itself";
    EXPECT_TRUE(rig_.ProductRecord().empty());

    // The finish page's button starts the product and closes the window.
    rig_.PressMainButton();
    ExpectExitsByItself();
    const std::string program = platform::WideToAnsi(JoinPath(rig_.InstallFolder(), L"Lumetra PC.exe"));
    EXPECT_EQ(test::SplitLines(rig_.WaitForProductRecord(kStepMs)),
              std::vector<std::string>{"\"" + program + "\"  --installmode" + kProductCampaign});
    EXPECT_EQ(test::SplitLines(rig_.InstallerRecord()), ExpectedInstallerRecord(rig_, false));
    const std::string log = rig_.Log();
    EXPECT_EQ(test::FirstMissingInOrder(
                  log, {"Test seam: 1 elevation refusals.", "Begin install...",
                        "Test seam: elevation refused.", "Test seam: ELEVATION answered first",
                        "Install process ended", "SetupDlg::OnBtnInstall, eInstall(2).", "Run Kav!!! "}),
              "")
        << log;

    const std::optional<ReceivedReport> finish = FinishReport(rig_.Reports());
    ASSERT_TRUE(finish);
    ExpectReported(finish->install, {{"install_status", "success"},
                                     {"auto_install", "false"},
                                     {"run_app", "true"},
                                     {"auto_run_app", "false"},
                                     {"create_desktop", "false"},
                                     {"uac_show", "true"},
                                     {"uac_dlg_show", "true"},
                                     {"uac_dlg_contine", "true"},
                                     {"uac_contine", "true"}});
}

TEST_F(SetupFlowsWinTest, RefusedElevationAbortedClosesWithoutInstalling) {
    ASSERT_NO_FATAL_FAILURE(StartStandins());
    rig_.Set("LUMETRA_SEAM_COUNTDOWN", "1");
    rig_.Set("LUMETRA_SEAM_REFUSE_ELEVATION", "1");
    rig_.Set("LUMETRA_SEAM_ANSWER_ELEVATION", "second");  // "Abort"
    ASSERT_TRUE(rig_.StartSetup());
    ExpectExitsByItself();

    const std::string log = rig_.Log();
    EXPECT_EQ(test::FirstMissingInOrder(log, {"Begin install...", "Test seam: elevation refused.",
                                              "Test seam: ELEVATION answered second"}),
              "")
        << log;
    EXPECT_TRUE(rig_.InstallerRecord().empty()) << "the full installer ran";
    EXPECT_FALSE(platform::PathExists(rig_.InstallFolder()));
    EXPECT_TRUE(rig_.UrlLog().empty());

    const std::optional<ReceivedReport> finish = FinishReport(rig_.Reports());
    ASSERT_TRUE(finish);
    ExpectReported(finish->install, {{"install_status", "uac_cancel"},
                                     {"close_way", "botton"},
                                     {"uac_show", "true"},
                                     {"uac_dlg_show", "true"},
                                     {"uac_dlg_contine", "false"},
                                     {"uac_contine", "false"}});
}

// While the hand-over waits on the user (elevation refused, the question
// open), the verified file is held: nothing can write, delete or rename it.
TEST_F(SetupFlowsWinTest, HeldFileCannotBeReplacedWhileTheElevationQuestionIsOpen) {
    ASSERT_NO_FATAL_FAILURE(StartStandins());
    rig_.Set("LUMETRA_SEAM_COUNTDOWN", "1");
    rig_.Set("LUMETRA_SEAM_REFUSE_ELEVATION", "1");
    rig_.Set("LUMETRA_SEAM_ANSWER_ELEVATION", "second");
    rig_.Set("LUMETRA_SEAM_ANSWER_DELAY_MS", "4000");
    ASSERT_TRUE(rig_.StartSetup());
    ASSERT_TRUE(rig_.WaitForLog("Test seam: ELEVATION open for", kRunMs)) << rig_.Log();

    const std::string log = rig_.Log();
    const std::string marker = ", File(";
    const size_t at = log.find(marker);
    ASSERT_NE(at, std::string::npos) << log;
    // The rest of the line without its closing ")." (the name holds one too: "Lumetra PC(1.0.6.0).exe").
    std::string line = log.substr(at + marker.size(), log.find('\n', at) - at - marker.size());
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    ASSERT_GT(line.size(), 2u);
    const std::wstring target = platform::AnsiToWide(line.substr(0, line.size() - 2));
    HANDLE writer =
        CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    const DWORD writeError = writer == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    if (writer != INVALID_HANDLE_VALUE)
        CloseHandle(writer);
    EXPECT_EQ(writeError, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(DeleteFileW(target.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(MoveFileW(target.c_str(), (target + L".moved").c_str()));
    EXPECT_TRUE(platform::PathExists(target));
    ExpectExitsByItself();
    EXPECT_TRUE(rig_.InstallerRecord().empty()) << "the full installer ran";
}

TEST_F(SetupFlowsWinTest, EveryMirrorRefusingShowsTryAgainWhichSucceeds) {
    // The manifest names the mirrors, but nothing listens there yet.
    ASSERT_TRUE(rig_.StartServices());
    ASSERT_TRUE(rig_.WriteManifest(MirrorAddresses()));
    rig_.SetQuickRun();
    ASSERT_TRUE(rig_.StartSetup());
    ASSERT_TRUE(rig_.WaitForLog("Download Failed. Show retry.", kStepMs)) << rig_.Log();
    ASSERT_TRUE(rig_.WaitForPage(SetupRunRig::Page::Failure, kStepMs));
    EXPECT_TRUE(rig_.SaveShot("e2e-failure"));

    // The mirrors come up; "Try Again" starts a new attempt, which installs.
    ASSERT_TRUE(rig_.StartMirrors(Mirrors()));
    rig_.PressMainButton();
    ExpectExitsByItself();
    const std::string log = rig_.Log();
    EXPECT_EQ(
        test::FirstMissingInOrder(log, {"Download_CheckDownload: ID(0), FileSizeConsistent(false)",
                                        "Download Finish Result : failed(4).", "Download Failed. Show retry.",
                                        "SetupDlg::OnBtnInstall, eInstall(3).",
                                        "Download_CheckDownload: ID(0), FileSizeConsistent(true)",
                                        "Download Finish Result : succeed(5).", "Begin install...",
                                        "Install process ended", "Run Kav!!! "}),
        "")
        << log;
    EXPECT_FALSE(rig_.WaitForProductRecord(kStepMs).empty());

    const std::optional<ReceivedReport> finish = FinishReport(rig_.Reports());
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->install.value("install_status", ""), "success");
}

TEST_F(SetupFlowsWinTest, ClosingAfterAFailedDownloadSendsTheLogArchive) {
    ASSERT_TRUE(rig_.StartServices());
    ASSERT_TRUE(rig_.WriteManifest(MirrorAddresses()));  // nothing listens there
    test::WriteFileText(rig_.InstallerLogPath(), kInstallerLog);
    rig_.Set("LUMETRA_SEAM_COUNTDOWN", "1");
    rig_.Set("LUMETRA_SEAM_ANSWER_QUIT", "second");  // were it asked, the window would stay
    ASSERT_TRUE(rig_.StartSetup());
    ASSERT_TRUE(rig_.WaitForLog("Download Failed. Show retry.", kStepMs)) << rig_.Log();
    ASSERT_TRUE(rig_.WaitForPage(SetupRunRig::Page::Failure, kStepMs));
    rig_.Post(WM_CLOSE);
    ExpectExitsByItself();
    EXPECT_EQ(rig_.Log().find("QUIT answered"), std::string::npos) << "the failure page asked before closing";

    const std::optional<ReceivedReport> finish = FinishReport(rig_.Reports());
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->install.value("install_status", ""), "downLoad_fail");
    EXPECT_EQ(ArchivedInstallerLog(*finish), kInstallerLog) << "no log archive";
    EXPECT_FALSE(platform::PathExists(rig_.LogArchivePath())) << "the archive stayed after the post";
}

// "Yes" to the quit question during the download ends the run without
// installing, whether the answer comes while the download goes on or only
// after it ended under the open question (then nothing is launched before the
// answer either). Either way no log archive goes with the report.
struct QuitCase {
    const char* name;
    int mirrorBps;              // each mirror's bandwidth; 0: unbounded
    const char* answerDelayMs;  // how long the question stays open; null: answered at once
    std::vector<std::string> logInOrder;
    const char* status;
};

void PrintTo(const QuitCase& c, std::ostream* out) {
    *out << c.name;
}

class QuitDuringTheDownloadWinTest : public SetupFlowsWinTest,
                                     public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitDuringTheDownloadWinTest, YesEndsTheRunWithoutInstalling) {
    const QuitCase& c = GetParam();
    Json faults = Json::object();
    if (c.mirrorBps > 0)
        faults["bandwidth_bps"] = c.mirrorBps;
    ASSERT_NO_FATAL_FAILURE(StartStandins(Mirrors(faults)));
    rig_.Set("LUMETRA_SEAM_COUNTDOWN", "1");
    rig_.Set("LUMETRA_SEAM_ANSWER_QUIT", "first");
    if (c.answerDelayMs)
        rig_.Set("LUMETRA_SEAM_ANSWER_DELAY_MS", c.answerDelayMs);
    ASSERT_TRUE(rig_.StartSetup());
    ASSERT_TRUE(rig_.WaitForLog("Download_BeginDownloadItem", kStepMs)) << rig_.Log();
    rig_.Post(WM_CLOSE);
    ExpectExitsByItself();

    const std::string log = rig_.Log();
    EXPECT_EQ(test::FirstMissingInOrder(log, c.logInOrder), "") << log;
    EXPECT_EQ(log.find("Begin install..."), std::string::npos) << log;
    EXPECT_TRUE(rig_.InstallerRecord().empty());
    const std::optional<ReceivedReport> finish = FinishReport(rig_.Reports());
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->install.value("install_status", ""), c.status);
    EXPECT_TRUE(finish->meta["files"].empty()) << "a cancelled run sends no log archive";
}

INSTANTIATE_TEST_SUITE_P(
    Quit, QuitDuringTheDownloadWinTest,
    ::testing::Values(
        // Three mirrors at 32 KiB/s: about 30 s for the payload.
        QuitCase{"WhileItGoesOn", 32768, nullptr, {"Test seam: QUIT answered first"}, "donwload_cancel"},
        QuitCase{"AfterItEndedUnderTheQuestion",
                 0,
                 "8000",
                 {"Test seam: QUIT open for 8000 ms.", "Download Finish Result : succeed(5).",
                  "Test seam: QUIT answered first"},
                 "install_cancel"}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

// A request of the test's own to the farm, so that its log holds a moment of
// the test's clock ("start" of the entry with this path).
void MarkFarmLog(const std::string& path) {
    PostLimits limits;
    limits.totalTimeoutMs = 5000;
    PostBody("http://" + test::MirrorAddress(11) + path, "", {}, "e2e", limits);
}

// Quit once every range transfer has begun, with a statistics endpoint so slow
// that the finish report outlasts the whole download: the engine stops
// at the answer (no range request starts later than 2 s after it; before, the
// ranges went on being split and the installer started after the quit), and
// nothing is installed.
TEST_F(SetupFlowsWinTest, QuitDuringTheDownloadStopsTheTransfersAtOnce) {
    Json slow;
    slow["bandwidth_bps"] = 65536;  // three mirrors: about 16 s for the payload
    ASSERT_TRUE(rig_.StartServices({"--stats-mode", "delay", "--delay", "20"}));
    ASSERT_TRUE(rig_.StartMirrors(Mirrors(slow)));
    ASSERT_TRUE(rig_.WriteManifest(MirrorAddresses()));
    rig_.Set("LUMETRA_SEAM_COUNTDOWN", "1");
    rig_.Set("LUMETRA_SEAM_ANSWER_QUIT", "first");
    ASSERT_TRUE(rig_.StartSetup());
    // Three mirrors, two ranges each: the sixth range has begun, so all are under way.
    ASSERT_TRUE(rig_.WaitForLog("Download_BeginDownloadItem : id(5) ", kStepMs)) << rig_.Log();
    rig_.Post(WM_CLOSE);
    ASSERT_TRUE(rig_.WaitForLog("Test seam: QUIT answered first", kStepMs)) << rig_.Log();
    MarkFarmLog("/e2e-quit-answered");
    ExpectExitsByItself();

    double answered = -1;
    std::vector<Json> ranges;
    for (const Json& request : rig_.MirrorRequests()) {
        if (request.value("path", "") == "/e2e-quit-answered")
            answered = request.value("start", -1.0);
        else if (!request["range"].is_null())
            ranges.push_back(request);
    }
    ASSERT_GE(answered, 0.0) << "the marker request did not reach the farm";
    ASSERT_FALSE(ranges.empty());
    for (const Json& range : ranges)
        EXPECT_LE(range.value("start", 0.0), answered + 2.0)
            << "a range request after the quit: " << range.dump();

    const std::string log = rig_.Log();
    EXPECT_EQ(log.find("Begin install..."), std::string::npos) << log;
    EXPECT_TRUE(rig_.InstallerRecord().empty());
    const std::optional<ReceivedReport> finish = FinishReport(rig_.Reports());
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->install.value("install_status", ""), "donwload_cancel");
}

// A window that cannot be made is no silent success.
TEST_F(SetupFlowsWinTest, WindowThatCannotBeMadeEndsWithAnError) {
    rig_.Set("LUMETRA_SEAM_NO_WINDOW", "1");
    ASSERT_FALSE(rig_.StartSetup(false));
    DWORD code = 0;
    ASSERT_TRUE(rig_.WaitForExit(kStepMs, &code));
    EXPECT_EQ(code, 2u);
    EXPECT_NE(rig_.Log().find("RunSetup: the setup window cannot be created, error = "), std::string::npos)
        << rig_.Log();
}

TEST_F(SetupFlowsWinTest, CrashingInstallerIsAFailedInstallation) {
    ASSERT_NO_FATAL_FAILURE(StartStandins());
    test::WriteFileText(rig_.InstallerLogPath(), kInstallerLog);
    rig_.Set("LUMETRA_SEAM_COUNTDOWN", "1");
    rig_.Set("LUMETRA_SEAM_ANSWER_QUIT", "second");  // were it asked, the window would stay
    rig_.Set("LUMETRA_STANDIN_STEP_MS", "20");
    rig_.Set("LUMETRA_STANDIN_CRASH", "1");
    ASSERT_TRUE(rig_.StartSetup());
    ASSERT_TRUE(rig_.WaitForLog("Install FAILED", kRunMs)) << rig_.Log();
    ASSERT_TRUE(rig_.WaitForPage(SetupRunRig::Page::Failure, kStepMs));
    EXPECT_TRUE(rig_.SaveShot("e2e-install-failed"));

    // The failure page waits for the user: no thank-you page, no product start.
    EXPECT_FALSE(rig_.WaitForExit(1000));
    rig_.Post(WM_CLOSE);
    ExpectExitsByItself();
    const std::string log = rig_.Log();
    EXPECT_NE(log.find("Install process ended, exit code = 0xC0000005."), std::string::npos) << log;
    EXPECT_EQ(log.find("thankyou url"), std::string::npos) << log;
    EXPECT_EQ(log.find("Run Kav"), std::string::npos) << log;
    EXPECT_TRUE(rig_.UrlLog().empty());

    const std::optional<ReceivedReport> finish = FinishReport(rig_.Reports());
    ASSERT_TRUE(finish);
    ExpectReported(finish->install, {{"install_status", "install_fail"}, {"show_thankyou", "false"}});
    EXPECT_EQ(ArchivedInstallerLog(*finish), kInstallerLog) << "no log archive";
}

TEST_F(SetupFlowsWinTest, VerifiedFileInDownloadsIsInstalledWithoutATransfer) {
    ASSERT_NO_FATAL_FAILURE(StartStandins());
    // What a first run left: the verified installer in Downloads.
    ASSERT_TRUE(CreateDirectories(ParentFolder(rig_.DownloadTarget())));
    ASSERT_TRUE(::CopyFileW(rig_.PayloadPath().c_str(), rig_.DownloadTarget().c_str(), FALSE));
    rig_.SetQuickRun();
    ASSERT_TRUE(rig_.StartSetup());
    ExpectExitsByItself();

    const std::string log = rig_.Log();
    EXPECT_EQ(test::FirstMissingInOrder(log, {"Download_LoadManifest : the file is already complete.",
                                              "Download Finish Result : succeed(5).", "Begin install...",
                                              "Install process ended, exit code = 0x00000000."}),
              "")
        << log;
    EXPECT_TRUE(rig_.MirrorRequests().empty()) << "the mirrors were asked";
    const std::optional<ReceivedReport> finish = FinishReport(rig_.Reports());
    ASSERT_TRUE(finish);
    ExpectReported(
        finish->install,
        {{"install_status", "success"}, {"download_second", 1}, {"download_time_string", "00:00:01"}});
}

}  // namespace
}  // namespace lm
