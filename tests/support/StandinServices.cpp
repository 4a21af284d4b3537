#include "support/StandinServices.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "support/TestSupport.h"

namespace lm::test {

namespace {

// The record's number when `name` is "<digits>-<kind>", else 0 (numbers start
// at 1; records still being written have a leading '.').
unsigned long long RecordNumber(const std::string& name, const std::string& kind) {
    const size_t dash = name.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 18 ||
        name.compare(dash + 1, std::string::npos, kind) != 0)
        return 0;
    unsigned long long number = 0;
    for (size_t i = 0; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        number = number * 10 + static_cast<unsigned long long>(name[i] - '0');
    }
    return number;
}

}  // namespace

std::vector<std::string> StandinCommand(const std::string& outDir, int maxSeconds,
                                        const std::vector<std::string>& options) {
    std::vector<std::string> command{
        "/usr/bin/python3",
        (SourceDir() / "tools" / "standin" / "lumetra-standin.py").generic_string(),
        "--port",
        "0",
        "--out",
        outDir,
        "--max-seconds",
        std::to_string(maxSeconds)};
    command.insert(command.end(), options.begin(), options.end());
    return command;
}

int StandinPort(const std::string& firstLine) {
    return firstLine.rfind("READY ", 0) == 0 ? std::atoi(firstLine.c_str() + 6) : 0;
}

std::vector<StandinRecord> ReadStandinRecords(const std::filesystem::path& outDir, const std::string& kind) {
    std::vector<std::pair<unsigned long long, StandinRecord>> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(outDir, error)) {
        const unsigned long long number = RecordNumber(entry.path().filename().string(), kind);
        if (number == 0)
            continue;
        StandinRecord record;
        record.dir = entry.path();
        record.meta = ReadJsonFile(entry.path() / "meta.json");
        const Json posted = ReadJsonFile(entry.path() / "json_data.json");
        if (posted.is_object() && posted.contains("install"))
            record.install = posted["install"];
        found.emplace_back(number, std::move(record));
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<StandinRecord> records;
    for (auto& [number, record] : found)
        records.push_back(std::move(record));
    return records;
}

}  // namespace lm::test
