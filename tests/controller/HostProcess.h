// A Linux program started by a test that runs under Wine: the mirror farm and
// the stand-in services are Linux programs beside the Windows ones. Wine runs
// a Unix program that CreateProcess is given, but without a process handle or
// pipes, so the program runs under /bin/sh, which keeps its process id, its
// output and its exit status in files of a work folder. The program's stdin is
// a pipe that closes when this test process ends, however it ends, and the
// programs stop at EOF there; each also stops by itself after a time limit of
// its own.
#pragma once

#include <string>
#include <vector>

namespace lm::test {

class HostProcess {
public:
    // Starts `argv` (host paths); the files go to `hostDir` as <name>.pid,
    // <name>.out (stdout and stderr) and <name>.exit.
    HostProcess(std::string name, const std::vector<std::string>& argv, std::string hostDir);
    ~HostProcess();  // Stop()
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // The first line of output starting with `prefix`, waiting at most
    // `timeoutMs`; empty when none came (or the program ended first).
    std::string WaitForLine(const std::string& prefix, int timeoutMs) const;
    std::string Output() const;
    bool Ended() const;
    // SIGTERM and at most 10 s for the end, then SIGKILL. True when it ended.
    bool Stop();

private:
    std::string Path(const std::string& suffix) const;  // host path
    std::string Read(const std::string& suffix) const;
    // Writes `script` to <name><suffix> and runs it with /bin/sh.
    bool RunScript(const std::string& suffix, const std::string& script) const;
    bool WaitUntilEnded(int timeoutMs) const;

    std::string name_;
    std::string dir_;
    bool started_ = false;
};

}  // namespace lm::test
