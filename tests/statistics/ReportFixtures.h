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
// local time always "2024-03-07_09:05:31".
void SetFixtureSeconds(uint32_t seconds);
std::unique_ptr<InstallReport> MakeFixtureReport(const std::string& reportUrl = "http://127.0.0.1:9/api/",
                                                 const std::wstring& logPath = L"installEx.log");

// A golden JSON file with @MACHINE_ID@, @SYSTEM_VERSION@, @LANGUAGE@ and
// @SYSTEM_LANGUAGE@ replaced by this machine's values.
nlohmann::ordered_json LoadGolden(const std::string& name, const InstallReport& report);

}  // namespace lm::test
