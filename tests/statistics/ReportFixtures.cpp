#include "statistics/ReportFixtures.h"

#include <atomic>

#include "statistics/MachineId.h"
#include "statistics/UserDataRules.h"
#include "support/TestSupport.h"
#include "system/Strings.h"
#include "system/SystemFacts.h"
#include "ui/Localisation.h"

namespace lm::test {

namespace {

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
    report->SetAppFrom("official");
    return report;
}

nlohmann::ordered_json LoadGolden(const std::string& name, const InstallReport& report) {
    std::string text = ReadFileText(SourceDir() / "tests" / "statistics" / "data" / name);
    text = ReplaceAll(text, "@MACHINE_ID@", JsonEscape(GetMachineId()));
    text = ReplaceAll(text, "@SYSTEM_VERSION@", JsonEscape(GetSystemVersionName()));
    text = ReplaceAll(text, "@LANGUAGE@", JsonEscape(GetLanguageCode()));
    text = ReplaceAll(text, "@SYSTEM_LANGUAGE@", JsonEscape(report.SystemLanguage()));
    return nlohmann::ordered_json::parse(text);
}

}  // namespace lm::test
