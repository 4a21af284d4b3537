// What the stand-in services (tools/standin/lumetra-standin.py) recorded: a
// folder per request, named "<number>-<kind>" (the number counts from 1, at
// least four digits), first written under a hidden name and renamed once
// complete.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/JsonFiles.h"

namespace lm::test {

struct StandinRecord {
    std::filesystem::path dir;
    Json meta;     // number, kind, received (monotonic seconds), method, path, query, headers, fields, files
    Json install;  // a posted report's "install" section (json_data.json); null when there is none
};

// The complete records of one kind ("stats" or "user") in `outDir`, in arrival order.
std::vector<StandinRecord> ReadStandinRecords(const std::filesystem::path& outDir, const std::string& kind);

}  // namespace lm::test
