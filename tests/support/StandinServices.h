// The stand-in statistics and user-profile services
// (tools/standin/lumetra-standin.py) from a test: the command that starts
// them, the port their first line names, and what they recorded, a folder per
// request named "<number>-<kind>" (the number counts from 1, at least four
// digits), first written under a hidden name and renamed once complete.
// Natively a ChildProcess runs them (statistics/StandinProcess.h), under Wine
// a HostProcess.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/JsonFiles.h"

namespace lm::test {

// python3 and the script with a free loopback port, the records in `outDir`
// (a host path), an end by themselves after `maxSeconds`, and `options`.
std::vector<std::string> StandinCommand(const std::string& outDir, int maxSeconds,
                                        const std::vector<std::string>& options = {});
// The port of their first line, "READY <port>"; 0 for any other line.
int StandinPort(const std::string& firstLine);

struct StandinRecord {
    std::filesystem::path dir;
    Json meta;     // number, kind, received (monotonic seconds), method, path, query, headers, fields, files
    Json install;  // a posted report's "install" section (json_data.json); null when there is none
};

// The complete records of one kind ("stats" or "user") in `outDir`, in arrival order.
std::vector<StandinRecord> ReadStandinRecords(const std::filesystem::path& outDir, const std::string& kind);

}  // namespace lm::test
