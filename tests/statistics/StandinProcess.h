// Runs tools/standin/lumetra-standin.py on a free loopback port for one test
// and reads back the requests it recorded. The server stops when this object
// closes its stdin (or after two minutes by itself).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lm::test {

struct StandinRecord {
    std::filesystem::path dir;
    nlohmann::json meta;  // number, kind, received (monotonic seconds), path, query, fields, files
};

class StandinProcess {
public:
    // extraArgs: e.g. {"--stats-mode", "false"}; records go to outDir.
    StandinProcess(const std::vector<std::string>& extraArgs, const std::filesystem::path& outDir);
    ~StandinProcess();
    StandinProcess(const StandinProcess&) = delete;
    StandinProcess& operator=(const StandinProcess&) = delete;

    bool Ready() const { return port_ > 0; }
    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" + path (scheme and host given for HTTPS tests).
    std::string Url(const std::string& path, const std::string& schemeAndHost = "http://127.0.0.1") const;
    // Records of one kind ("stats" or "user") in arrival order.
    std::vector<StandinRecord> Records(const std::string& kind) const;

private:
    pid_t pid_ = -1;
    int stdinFd_ = -1;
    int port_ = 0;
    std::filesystem::path outDir_;
};

}  // namespace lm::test
