/*
 * Starts a Python server as a child process, learns its port and collects what it recorded. The
 * constructor ties two pipes to the child: the one on its stdout brings back the port, and the one
 * on its stdin stays open for as long as the server is wanted. The destructor closes that pipe
 * first and then waits, with signals as the fallback. A failed start shows only as a port of 0, so
 * a test must check Ready() before it relies on Url().
 */
#include "statistics/StandinProcess.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "support/TestSupport.h"

extern char** environ;

namespace lm::test {

namespace {

constexpr int kReadyTimeoutMs = 15000;

// Waits up to timeoutMs for the child to end; true when it did.
bool WaitForExit(pid_t pid, int timeoutMs) {
    // With WNOHANG waitpid returns 0 while the child runs, so a limit of 5000 ms means 251 tries,
    // 20 ms apart. A hit also reaps the child.
    for (int waited = 0; waited <= timeoutMs; waited += 20) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace

StandinProcess::StandinProcess(const std::vector<std::string>& extraArgs, const std::filesystem::path& outDir)
    : outDir_(outDir) {
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0)
        return;
    if (pipe(fromChild) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return;
    }
    const std::string script = (SourceDir() / "tools" / "standin" / "lumetra-standin.py").string();
    std::vector<std::string> args = {"/usr/bin/python3", script,          "--port", "0", "--out",
                                     outDir.string(),    "--max-seconds", "120"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // These pointers lead into the strings of args, so args must be complete before the loop and
    // must outlive the spawn.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    // If the child kept this write end of its own stdin, it would never see EOF there.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    // Once the parent's copy is closed, a child that dies early gives EOF in the loop below.
    close(fromChild[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(toChild[1]);
        close(fromChild[0]);
        return;
    }
    stdinFd_ = toChild[1];

    // "READY <port>" on the first line, within a bounded wait.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadyTimeoutMs);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd pfd{fromChild[0], POLLIN, 0};
        if (poll(&pfd, 1, 100) <= 0)
            continue;
        char buffer[256];
        ssize_t got = read(fromChild[0], buffer, sizeof(buffer));
        if (got <= 0)
            break;
        line.append(buffer, static_cast<size_t>(got));
    }
    close(fromChild[0]);
    // "READY 40123" yields 40123 from index 6; without the prefix the port stays 0.
    if (line.rfind("READY ", 0) == 0)
        port_ = std::atoi(line.c_str() + 6);
}

StandinProcess::~StandinProcess() {
    if (stdinFd_ >= 0)
        close(stdinFd_);  // EOF on stdin stops the server
    if (pid_ <= 0)
        return;
    if (WaitForExit(pid_, 5000))
        return;
    kill(pid_, SIGTERM);
    if (WaitForExit(pid_, 5000))
        return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

std::string StandinProcess::Url(const std::string& path, const std::string& schemeAndHost) const {
    return schemeAndHost + ":" + std::to_string(port_) + path;
}

std::vector<StandinRecord> StandinProcess::Records(const std::string& kind) const {
    std::vector<StandinRecord> records;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(outDir_, error)) {
        const std::string name = entry.path().filename().string();
        // The kind starts at index 5, so a folder named "0001-stats" counts as "stats".
        if (name.size() < 6 || name[0] == '.' || name.substr(5) != kind)
            continue;
        StandinRecord record{entry.path(), nlohmann::json::parse(ReadFileText(entry.path() / "meta.json"))};
        records.push_back(std::move(record));
    }
    // Directory iteration has no defined order.
    std::sort(records.begin(), records.end(), [](const StandinRecord& a, const StandinRecord& b) {
        return a.meta["number"] < b.meta["number"];
    });
    return records;
}

}  // namespace lm::test
