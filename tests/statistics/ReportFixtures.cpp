#include "statistics/ReportFixtures.h"

#include <atomic>

#include "support/TestSupport.h"

namespace lm::test {

namespace {

// Atomic because report threads may read the clock while the test's own thread runs.
std::atomic<uint32_t> g_seconds{0};

uint32_t FixtureSeconds() {
    return g_seconds;
}
std::string FixtureLocalTime() {
    return "2024-03-07_09:05:31";
}

}  // namespace

ReportIdentity FixtureIdentity(const std::string& reportUrl, const std::wstring& logPath) {
    ReportIdentity id;
    id.reportUrl = reportUrl;
    id.uuid = "0123456789ABCDEF0123456789ABCDEF";
    id.productId = "lumetra_photo_enhancer";
    id.option = "news";
    id.source = "letter";
    id.version = "1337";
    id.logPath = logPath;
    id.webDomain = "www.lumetra.example";
    id.clientId = "1041";
    id.productName = "Lumetra PC";
    id.userEmail = "user@example.com";
    id.installType = "new";
    id.x64Edition = true;
    id.system64 = true;
    id.silent = false;
    return id;
}

void SetFixtureSeconds(uint32_t seconds) {
    g_seconds = seconds;
}

std::unique_ptr<InstallReport> MakeFixtureReport(const std::string& reportUrl, const std::wstring& logPath) {
    auto report = std::make_unique<InstallReport>(FixtureIdentity(reportUrl, logPath));
    report->SetClock(FixtureSeconds, FixtureLocalTime);
    // Unlike any build machine's own values, so a report that asks the system shows.
    report->SetSystemFacts({"00-1a-2b-3c-4d-5e:9c-b6-d0-11-22-33", "win8.1", "DEU", "German"});
    report->SetAppFrom("official");
    return report;
}

void RunUpTo(InstallReport& report, RunReached reached) {
    if (reached == RunReached::Nothing)
        return;
    report.MarkInstallClicked();
    report.MarkDownloadStarted();
    if (reached == RunReached::Downloading)
        return;
    DownloadOutcome outcome;
    if (reached == RunReached::DownloadFailed) {
        outcome.errorCode = 16;
        outcome.errorText = "DispatchFailError";
        report.SetDownloadResult(outcome);
        return;
    }
    outcome.downloadOk = true;
    outcome.errorText = "NoError";
    report.SetDownloadResult(outcome);
    report.MarkInstallRunning();
    if (reached == RunReached::Installed)
        report.SetInstallResult(true, 0, "ok", true);
    else if (reached == RunReached::InstallFailed)
        report.SetInstallResult(false, 3, "failed", false);
}

nlohmann::ordered_json LoadGolden(const std::string& name) {
    // Parsed as ordered_json to keep the file's key order for the comparison; a missing or
    // malformed file ends in a parse exception.
    return nlohmann::ordered_json::parse(ReadFileText(SourceDir() / "tests" / "statistics" / "data" / name));
}

}  // namespace lm::test
