#include "statistics/StandinProcess.h"

#include <chrono>

#include "support/TestSupport.h"

namespace lm::test {

StandinProcess::StandinProcess(const std::vector<std::string>& extraArgs, const std::filesystem::path& outDir)
    : outDir_(outDir) {
    if (!child_.Start(StandinCommand(outDir.string(), 120, extraArgs)))
        return;
    std::string line;
    if (child_.ReadLine(std::chrono::seconds(15), line) == ChildProcess::Line::Read)
        port_ = StandinPort(line);
}

std::string StandinProcess::Url(const std::string& path, const std::string& schemeAndHost) const {
    return schemeAndHost + ":" + std::to_string(port_) + path;
}

}  // namespace lm::test
