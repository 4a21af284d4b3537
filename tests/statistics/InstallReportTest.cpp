// The record's outcome rule and the exact JSON of both reports. The golden
// files under data/ were written from the report format, key by key; a change
// in a key, its order, its type ("true" strings, 0/1 integers) or a
// conditional row shows up as a difference here.
#include <gtest/gtest.h>

#include <vector>

#include "statistics/InstallReport.h"
#include "statistics/MachineId.h"
#include "statistics/ReportFixtures.h"

namespace lm {
namespace {

using Json = nlohmann::ordered_json;
using test::MakeFixtureReport;
using test::RunReached;
using test::RunUpTo;
using test::SetFixtureSeconds;

// Compares pretty forms (readable diffs) and checks that the posted text is compact.
void ExpectSameJson(const std::string& posted, const Json& golden) {
    // Malformed text makes parse throw, which fails the calling test. ordered_json keeps keys in
    // the order they arrive, so both comparisons cover key order as well as values. dump() without
    // an argument adds no spaces or line breaks, so equality with the posted text means that it
    // had none.
    Json parsed = Json::parse(posted);
    EXPECT_EQ(parsed.dump(), posted) << "the posted text is not compact";
    EXPECT_EQ(parsed.dump(2), golden.dump(2));
}

// An invalid mirror gets webSize 0 while configSize stays at 199229440, so its two sizes differ.
// downloadedKb and switchReason keep their defaults until the caller sets them.
MirrorInfo Mirror(const char* host, bool valid, int32_t ping, bool pingOk, bool notFull) {
    MirrorInfo m;
    m.host = host;
    m.url = std::string("http://") + host + "/download/lumetra_setup.exe";
    m.valid = valid;
    m.pingMs = ping;
    m.pingOk = pingOk;
    m.notFull = notFull;
    m.configSize = 199229440;
    m.webSize = valid ? 199229440 : 0;
    return m;
}

// Leaves seconds and the mirror lists at their defaults. Without seconds the record times the
// download by its own clock: a start at 100 and this result at 200 are reported as 100 further
// down.
DownloadOutcome GoodDownload() {
    DownloadOutcome outcome;
    outcome.downloadOk = true;
    outcome.errorCode = 0;
    outcome.errorText = "NoError";
    return outcome;
}

// The status the finish report sends, from how far the run got and, for a
// run closed while the installer waits, the elevation facts.
TEST(InstallReportTest, StatusRuleTable) {
    enum class Elevation { NoFacts, Refused, Accepted };
    struct Case {
        const char* name;
        RunReached reached;
        Elevation elevation;
        const char* status;
    };
    const Case cases[] = {
        {"closed before the install button", RunReached::Nothing, Elevation::NoFacts, "cancel"},
        {"closed during the download", RunReached::Downloading, Elevation::NoFacts, "donwload_cancel"},
        {"download failed", RunReached::DownloadFailed, Elevation::NoFacts, "downLoad_fail"},
        {"installed", RunReached::Installed, Elevation::NoFacts, "success"},
        {"installer failed", RunReached::InstallFailed, Elevation::NoFacts, "install_fail"},
        {"closed while installing, elevation refused", RunReached::Installing, Elevation::Refused,
         "uac_cancel"},
        {"closed while installing, elevation accepted", RunReached::Installing, Elevation::Accepted,
         "install_cancel"},
        {"closed while installing, no elevation facts", RunReached::Installing, Elevation::NoFacts,
         "install_cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto report = MakeFixtureReport();
        RunUpTo(*report, c.reached);
        FinishOptions options;
        options.elevationFactsPresent = c.elevation != Elevation::NoFacts;
        options.elevationShown = c.elevation != Elevation::NoFacts;
        options.elevationContinued = c.elevation == Elevation::Accepted;
        EXPECT_EQ(report->BeginFinishReport(options), c.status);
        EXPECT_EQ(report->GetInstallStatus(), c.status);
    }
}

// The download's seconds: the record's own measure from the download's start
// to its result (to the question while it still runs), unless the result
// brings the supervisor's measure (1 s for a file that was already there),
// which a new attempt forgets again; 0 for a download that never started.
TEST(InstallReportTest, DownloadSecondsByTheRecordOrTheOutcome) {
    enum What { Start, Result, Ask };
    struct Step {
        uint32_t at;
        What what;
        int32_t seconds;        // Result: the outcome's own (-1: none); Ask: the answer
        const char* text = "";  // Ask: the answer's text form
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"never started", {{560, Ask, 0, "00:00:00"}}},
        {"under way: up to each question",
         {{100, Start, 0}, {140, Ask, 40, "00:00:40"}, {170, Ask, 70, "00:01:10"}}},
        {"ended: up to the result",
         {{100, Start, 0}, {140, Ask, 40, "00:00:40"}, {200, Result, -1}, {250, Ask, 100, "00:01:40"}}},
        {"the outcome's own measure",
         {{100, Start, 0}, {104, Result, 1}, {104, Ask, 1, "00:00:01"}, {300, Ask, 1, "00:00:01"}}},
        {"a new attempt forgets the outcome's measure",
         {{100, Start, 0}, {104, Result, 1}, {200, Start, 0}, {230, Ask, 30, "00:00:30"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto report = MakeFixtureReport();
        for (const Step& step : c.steps) {
            SetFixtureSeconds(step.at);
            if (step.what == Start) {
                report->MarkInstallClicked();
                report->MarkDownloadStarted();
            } else if (step.what == Result) {
                DownloadOutcome outcome;
                outcome.downloadOk = true;
                outcome.seconds = step.seconds;
                report->SetDownloadResult(outcome);
            } else {
                report->BeginFinishReport({});  // as the finish report asks
                const Json install = report->BuildFinishSection({});
                EXPECT_EQ(install["download_second"], step.seconds) << "at " << step.at;
                EXPECT_EQ(install["download_time_string"], step.text) << "at " << step.at;
            }
        }
    }
}

// The installer's seconds run from its start to its result (to the question
// while it still runs), the app's from the start report to the finish report.
TEST(InstallReportTest, InstallAndAppRunSeconds) {
    auto report = MakeFixtureReport();
    SetFixtureSeconds(500);
    report->BeginStartReport();
    SetFixtureSeconds(510);
    RunUpTo(*report, RunReached::Installing);
    SetFixtureSeconds(550);
    EXPECT_EQ(report->BuildFinishSection({})["install_second"], 40);
    SetFixtureSeconds(560);
    EXPECT_EQ(report->BeginFinishReport({}), "install_cancel");
    const Json install = report->BuildFinishSection({});
    EXPECT_EQ(install["install_second"], 50);
    EXPECT_EQ(install["install_time_string"], "00:00:50");
    EXPECT_EQ(install["app_run_second"], 60);
}

TEST(InstallReportTest, StartReportMatchesGolden) {
    auto report = MakeFixtureReport();
    report->SetCookieResult(0, kKavrixCookieFound);
    SetFixtureSeconds(100);
    report->BeginStartReport();
    // The empty user data leaves the envelope to fill in its own user part, which the golden file
    // pins down as well.
    std::string posted = report->ComposeEnvelope("", report->BuildAppSection(), report->BuildStartSection());
    ExpectSameJson(posted, test::LoadGolden("start_report.json"));
}

TEST(InstallReportTest, SuccessFinishReportMatchesGolden) {
    auto report = MakeFixtureReport();
    report->SetCookieResult(0, kMarlowindCookieFound);
    SetFixtureSeconds(100);
    report->BeginStartReport();
    SetFixtureSeconds(110);
    report->MarkInstallClicked();
    report->MarkDownloadStarted();
    // The two amounts lie at 1048576 (1024 * 1024) and one above it, where a change of unit or a
    // rounding step would show.
    report->SetProgress(100, 1048577, 1048576, false);
    SetFixtureSeconds(200);
    report->SetDownloadResult(GoodDownload());  // file already complete: no mirror lists
    SetFixtureSeconds(201);
    report->MarkInstallRunning();
    // The installation lasts 3862 - 201 = 3661 seconds, or 01:01:01, so hours, minutes and seconds
    // are all non-zero and a mix-up between them cannot hide. The download took 200 - 110 = 90
    // seconds.
    SetFixtureSeconds(3862);
    report->SetInstallResult(true, 0, "Install success", true);

    FinishOptions options;
    options.runApp = true;
    options.autoRunApp = true;  // forces "run_app" to "false"
    options.addPlan = true;
    options.createDesktop = true;
    options.closeWay = "botton";
    SetFixtureSeconds(3900);
    // The finish report is begun before its section is built, and both get the same options. A
    // wrong status stops the test here, before the long comparison with the golden file.
    ASSERT_EQ(report->BeginFinishReport(options), "success");
    const std::string userData =
        R"({"api_version":2,"user_info":{"token_id":"tok-1","nick":"Ann"},"update_time":"2024-Mar-07"})";
    std::string posted =
        report->ComposeEnvelope(userData, report->BuildAppSection(), report->BuildFinishSection(options));
    ExpectSameJson(posted, test::LoadGolden("finish_success.json"));
}

TEST(InstallReportTest, DownloadFailureFinishReportMatchesGolden) {
    auto report = MakeFixtureReport();
    report->SetCookieResult(0, 0);
    SetFixtureSeconds(100);
    report->BeginStartReport();
    SetFixtureSeconds(110);
    report->MarkInstallClicked();
    report->MarkDownloadStarted();
    // These amounts sit one on each side of the step from 1024 to 1025, and the total is larger
    // than the first value, unlike in the success report.
    report->SetProgress(37, 1024, 1025, true);

    DownloadOutcome outcome;
    outcome.downloadOk = false;
    outcome.errorCode = 16;
    outcome.errorText = "DispatchFailError";
    outcome.curlError = 28;
    outcome.lastFailLink = "http://127.0.0.12/download/lumetra_setup.exe";
    outcome.repairLink = "";
    // A fractional amount, so the golden file also fixes how the fraction is written.
    outcome.cdnKb = 12.9;
    outcome.failUseCdn = true;
    outcome.timeoutUseCdn = true;
    outcome.allMirrors = {Mirror("127.0.0.11", true, 12, true, true),
                          Mirror("127.0.0.12", false, 0, false, false)};
    MirrorInfo used = Mirror("127.0.0.11", true, 12, true, true);
    used.downloadedKb = 70000;
    used.switchReason = "timeOut,fail,";
    MirrorInfo cdn = Mirror("127.0.0.250", true, 3, true, true);
    cdn.downloadedKb = 0;
    outcome.usedMirrors = {used, cdn};
    SetFixtureSeconds(170);
    report->SetDownloadResult(outcome);

    SetFixtureSeconds(180);
    ASSERT_EQ(report->BeginFinishReport({}), "downLoad_fail");
    // User data that does not parse must not spoil the post: ExpectSameJson parses the whole
    // envelope, so pasting this text in would fail there.
    std::string posted =
        report->ComposeEnvelope("not json", report->BuildAppSection(), report->BuildFinishSection({}));
    ExpectSameJson(posted, test::LoadGolden("finish_download_fail.json"));
}

TEST(InstallReportTest, InstallerFailureFinishReportMatchesGolden) {
    auto report = MakeFixtureReport();
    // The two found flags are separate bits, so one record can carry both.
    report->SetCookieResult(0, kKavrixCookieFound | kMarlowindCookieFound);
    SetFixtureSeconds(10);
    report->BeginStartReport();
    SetFixtureSeconds(40);
    report->MarkInstallClicked();
    report->MarkDownloadStarted();
    SetFixtureSeconds(100);
    // The download ends and the installation starts in the same second, which gives 100 - 40 = 60
    // for the first and 130 - 100 = 30 for the second.
    report->SetDownloadResult(GoodDownload());
    report->MarkInstallRunning();
    SetFixtureSeconds(130);
    report->SetInstallResult(false, 2, "payload exited with code 2", false);

    FinishOptions options;
    options.autoInstall = true;
    options.changeInstallPath = true;
    options.shellExecuteResult = 42;
    options.elevationFactsPresent = true;
    options.elevationDialogShown = true;
    options.elevationDialogContinued = true;
    options.elevationShown = true;
    options.elevationContinued = true;
    SetFixtureSeconds(150);
    // The elevation facts are all set here, yet the delivered install result decides the status;
    // they matter only while the installation has no result.
    ASSERT_EQ(report->BeginFinishReport(options), "install_fail");
    std::string posted =
        report->ComposeEnvelope("[1,2]", report->BuildAppSection(), report->BuildFinishSection(options));
    ExpectSameJson(posted, test::LoadGolden("finish_install_fail.json"));
}

TEST(InstallReportTest, UserInfoOfTheUserDataIsTheOnlyOne) {
    auto report = MakeFixtureReport();
    report->SetCookieResult(0, 0);
    std::string posted = report->ComposeEnvelope(R"({"user_info":{"token_id":"t"},"level":3})",
                                                 report->BuildAppSection(), report->BuildStartSection());
    // Count the key in the raw text: a duplicate would vanish in a parsed object.
    size_t count = 0;
    for (size_t at = posted.find("\"user_info\""); at != std::string::npos;
         at = posted.find("\"user_info\"", at + 1))
        ++count;
    EXPECT_EQ(count, 1u);
    // rfind with start position 0 can match only at the very beginning, so this is a starts-with
    // test. The user data's own members, the unknown "level" included, come first and "app"
    // follows them.
    EXPECT_EQ(posted.rfind(R"({"user_info":{"token_id":"t"},"level":3,"app":{)", 0), 0u) << posted;
}

TEST(InstallReportTest, NonUtf8ProductTextDoesNotCostTheReport) {
    // Built by hand because MakeFixtureReport offers no way to change the identity. The clock and
    // system facts are thus not the fixed ones, and only the mail field is checked.
    ReportIdentity id = test::FixtureIdentity("http://127.0.0.1:9/", L"installEx.log");
    id.userEmail = "m\xFCller@example.com";  // an ANSI (code page 1252) byte
    InstallReport report(id);
    report.SetCookieResult(0, 0);
    std::string posted = report.ComposeEnvelope("", report.BuildAppSection(), report.BuildStartSection());
    Json parsed = Json::parse(posted);
    // A lone FC byte is not valid UTF-8, and the JSON library's dump throws on such text by
    // default. The expected value has U+FFFD (EF BF BD) in its place and the rest of the address
    // intact.
    EXPECT_EQ(parsed["user_info"]["mail"], "m\xEF\xBF\xBDller@example.com");
}

}  // namespace
}  // namespace lm
