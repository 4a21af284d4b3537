#include "statistics/StandinProcess.h"

#include <chrono>
#include <cstdlib>

#include "support/TestSupport.h"

namespace lm::test {

StandinProcess::StandinProcess(const std::vector<std::string>& extraArgs, const std::filesystem::path& outDir)
    : outDir_(outDir) {
    const std::string script = (SourceDir() / "tools" / "standin" / "lumetra-standin.py").string();
    std::vector<std::string> args = {"/usr/bin/python3", script,          "--port", "0", "--out",
                                     outDir.string(),    "--max-seconds", "120"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    if (!child_.Start(args))
        return;
    // "READY <port>" on the first line.
    std::string line;
    if (child_.ReadLine(std::chrono::seconds(15), line) == ChildProcess::Line::Read &&
        line.rfind("READY ", 0) == 0)
        port_ = std::atoi(line.c_str() + 6);
}

std::string StandinProcess::Url(const std::string& path, const std::string& schemeAndHost) const {
    return schemeAndHost + ":" + std::to_string(port_) + path;
}

}  // namespace lm::test
