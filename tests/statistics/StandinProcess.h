// Runs tools/standin/lumetra-standin.py on a free loopback port for one test
// and reads back the requests it recorded. The server stops when this object
// closes its stdin (or after two minutes by itself).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/StandinServices.h"

namespace lm::test {

class StandinProcess {
public:
    // extraArgs: e.g. {"--stats-mode", "false"}; records go to outDir.
    StandinProcess(const std::vector<std::string>& extraArgs, const std::filesystem::path& outDir);

    bool Ready() const { return port_ > 0; }
    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" + path (scheme and host given for HTTPS tests).
    std::string Url(const std::string& path, const std::string& schemeAndHost = "http://127.0.0.1") const;
    // Records of one kind ("stats" or "user") in arrival order.
    std::vector<StandinRecord> Records(const std::string& kind) const {
        return ReadStandinRecords(outDir_, kind);
    }

private:
    std::filesystem::path outDir_;
    ChildProcess child_;  // stopped, by closing its stdin, when the object goes
    int port_ = 0;
};

}  // namespace lm::test
