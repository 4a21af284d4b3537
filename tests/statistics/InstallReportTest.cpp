// The record's outcome rule and the exact JSON of both reports. The golden
// files under data/ were written from the report format, key by key; a change
// in a key, its order, its type ("true" strings, 0/1 integers) or a
// conditional row shows up as a difference here.
#include <gtest/gtest.h>

#include <functional>

#include "statistics/InstallReport.h"
#include "statistics/MachineId.h"
#include "statistics/ReportFixtures.h"

namespace lm {
namespace {

using Json = nlohmann::ordered_json;
using test::MakeFixtureReport;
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

// Each row drives a record through some or all of one event sequence: clicked, download started,
// download result, install running, install result. The status follows from how far the sequence
// got and how the last phase ended. Strings are compared letter by letter, case included, so
// "downLoad_fail" has to keep its capital.
TEST(InstallReportTest, StatusRuleTable) {
    struct Case {
        const char* name;
        std::function<void(InstallReport&)> run;
        const char* status;
    } cases[] = {
        {"closed before the install button", [](InstallReport&) {}, "cancel"},
        {"closed during the download",
         [](InstallReport& r) {
             r.MarkInstallClicked();
             r.MarkDownloadStarted();
         },
         "donwload_cancel"},
        {"installed",
         [](InstallReport& r) {
             r.MarkInstallClicked();
             r.MarkDownloadStarted();
             r.SetDownloadResult(GoodDownload());
             r.MarkInstallRunning();
             r.SetInstallResult(true, 0, "ok", true);
         },
         "success"},
        {"closed while installing, elevation refused",
         [](InstallReport& r) {
             r.MarkInstallClicked();
             r.MarkDownloadStarted();
             r.SetDownloadResult(GoodDownload());
             r.MarkInstallRunning();
             // Refused means shown but not continued. BeginFinishReport hands these facts to the
             // record, and the status asked for afterwards still reflects them, which turns
             // "install_cancel" into "uac_cancel".
             FinishOptions refused;
             refused.elevationFactsPresent = true;
             refused.elevationShown = true;
             r.BeginFinishReport(refused);
         },
         "uac_cancel"},
        {"closed while installing, elevation accepted",
         [](InstallReport& r) {
             r.MarkInstallClicked();
             r.MarkDownloadStarted();
             r.SetDownloadResult(GoodDownload());
             r.MarkInstallRunning();
             // elevationShown keeps its default here; with the facts present, elevationContinued
             // is enough for "install_cancel".
             FinishOptions accepted;
             accepted.elevationFactsPresent = true;
             accepted.elevationContinued = true;
             r.BeginFinishReport(accepted);
         },
         "install_cancel"},
        {"closed while installing, no elevation facts",
         [](InstallReport& r) {
             r.MarkInstallClicked();
             r.MarkDownloadStarted();
             r.SetDownloadResult(GoodDownload());
             r.MarkInstallRunning();
         },
         "install_cancel"},
        {"installer failed",
         [](InstallReport& r) {
             r.MarkInstallClicked();
             r.MarkDownloadStarted();
             r.SetDownloadResult(GoodDownload());
             r.MarkInstallRunning();
             r.SetInstallResult(false, 3, "failed", false);
         },
         "install_fail"},
        {"download failed",
         [](InstallReport& r) {
             r.MarkInstallClicked();
             r.MarkDownloadStarted();
             // A default outcome has downloadOk false. Delivering it makes the row a failure,
             // whereas the same two events with no result at all are the "donwload_cancel" row.
             r.SetDownloadResult(DownloadOutcome{});
         },
         "downLoad_fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each row, since the marks and results of one row would otherwise decide
        // the status of the next.
        auto report = MakeFixtureReport();
        c.run(*report);
        EXPECT_EQ(report->GetInstallStatus(), c.status);
    }
}

// An unfinished phase has no end of its own, so building the section measures it up to the current
// second. With a start at 100, a build at 140 gives 40 and one at 170 gives 70, which is 00:01:10.
// The first build must therefore not freeze the phase.
TEST(InstallReportTest, CancelledPhasesRunUpToTheLastStatusQuestion) {
    auto report = MakeFixtureReport();
    SetFixtureSeconds(100);
    report->MarkInstallClicked();
    report->MarkDownloadStarted();
    SetFixtureSeconds(140);
    EXPECT_EQ(report->BuildFinishSection({})["download_second"], 40);
    SetFixtureSeconds(170);
    Json later = report->BuildFinishSection({});
    EXPECT_EQ(later["download_second"], 70);
    EXPECT_EQ(later["download_time_string"], "00:01:10");

    // The result fixes the download's end at 200, so it stays at 200 - 100 = 100 although the
    // section is built at 250. The install phase is still open then and reads 250 - 210 = 40.
    SetFixtureSeconds(200);
    report->SetDownloadResult(GoodDownload());
    SetFixtureSeconds(210);
    report->MarkInstallRunning();
    SetFixtureSeconds(250);
    EXPECT_EQ(report->BuildFinishSection({})["install_second"], 40);
    EXPECT_EQ(report->BuildFinishSection({})["download_second"], 100);  // ended: no longer stamped
}

// The supervisor's own measure wins over the record's clock (1 s for a file
// that was already there), and a new attempt forgets it again.
TEST(InstallReportTest, OutcomeSecondsReplaceTheRecordsMeasureUntilTheNextAttempt) {
    auto report = MakeFixtureReport();
    SetFixtureSeconds(100);
    report->MarkInstallClicked();
    report->MarkDownloadStarted();
    // The clock would give 104 - 100 = 4 seconds; the expected 1 can only come from the outcome.
    SetFixtureSeconds(104);
    DownloadOutcome alreadyThere = GoodDownload();
    alreadyThere.seconds = 1;
    report->SetDownloadResult(alreadyThere);
    Json install = report->BuildFinishSection({});
    EXPECT_EQ(install["download_second"], 1);
    EXPECT_EQ(install["download_time_string"], "00:00:01");

    SetFixtureSeconds(200);
    // A second start without a new result has to drop both the old start and the outcome's
    // seconds: 230 - 200 = 30, neither 130 nor 1.
    report->MarkDownloadStarted();
    SetFixtureSeconds(230);
    EXPECT_EQ(report->BuildFinishSection({})["download_second"], 30);
}

// The run time counts from BeginStartReport to BeginFinishReport, 560 - 500 = 60, and not from the
// clock's zero. A download that never started must give 0, not the distance from an unset start
// mark to now.
TEST(InstallReportTest, UnstartedDownloadReportsZeroSeconds) {
    auto report = MakeFixtureReport();
    SetFixtureSeconds(500);
    report->BeginStartReport();
    SetFixtureSeconds(560);
    EXPECT_EQ(report->BeginFinishReport({}), "cancel");
    Json install = report->BuildFinishSection({});
    EXPECT_EQ(install["download_second"], 0);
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
