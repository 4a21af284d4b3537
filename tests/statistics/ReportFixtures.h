// A record with fixed identity values and a hand-driven clock, and the golden
// files under tests/statistics/data/ with their environment placeholders filled in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "statistics/InstallReport.h"

namespace lm::test {

// The identity every fixture uses; logPath and reportUrl vary per test.
ReportIdentity FixtureIdentity(const std::string& reportUrl, const std::wstring& logPath);

// The clock of records made by MakeFixtureReport: seconds set by the test,
// local time always "2024-03-07_09:05:31". Their machine, system and languages
// are fixed too: machine "00-1a-2b-3c-4d-5e:9c-b6-d0-11-22-33", system
// "win8.1", language "DEU", system language "German".
void SetFixtureSeconds(uint32_t seconds);
std::unique_ptr<InstallReport> MakeFixtureReport(const std::string& reportUrl = "http://127.0.0.1:9/api/",
                                                 const std::wstring& logPath = L"installEx.log");

// How far a run got, as the controller tells the record: the install button,
// the download's start and result, the installer's start and result.
enum class RunReached {
    Nothing,
    Downloading,
    DownloadFailed,  // DispatchFailError
    Installing,      // downloaded, the installer running
    Installed,
    InstallFailed,  // the installer ended without installing
};
void RunUpTo(InstallReport& report, RunReached reached);

// A golden JSON file.
nlohmann::ordered_json LoadGolden(const std::string& name);

}  // namespace lm::test
