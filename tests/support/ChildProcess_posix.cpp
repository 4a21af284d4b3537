#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "support/TestSupport.h"

extern char** environ;

namespace lm::test {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kExitPollMs = 20;

int MsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

// Both ends close on exec: a second child started meanwhile must not hold
// this one's stdin open, or closing it would not stop this one.
bool MakePipe(ScopedFd& readEnd, ScopedFd& writeEnd) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    readEnd.Set(ends[0]);
    writeEnd.Set(ends[1]);
    return true;
}

}  // namespace

void posix_traits::Fd::Close(int fd) {
    ::close(fd);
}

ChildProcess::~ChildProcess() {
    if (Running())
        Stop();
}

bool ChildProcess::Start(const std::vector<std::string>& argv) {
    if (Running() || argv.empty())
        return false;
    ScopedFd childIn;
    ScopedFd childOut;
    if (!MakePipe(childIn, stdin_) || !MakePipe(stdout_, childOut))
        return false;
    std::vector<std::string> args = argv;
    std::vector<char*> pointers;
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    // posix_spawn rather than fork: test processes have threads of their own.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childIn.Get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, childOut.Get(), STDOUT_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        stdin_.Close();
        stdout_.Close();
        return false;
    }
    pid_ = pid;
    pending_.clear();
    return true;
}

ChildProcess::Line ChildProcess::ReadLine(std::chrono::milliseconds timeout, std::string& line) {
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        const size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return Line::Read;
        }
        line = pending_;
        if (!stdout_)
            return Line::Closed;
        pollfd ready{stdout_.Get(), POLLIN, 0};
        if (::poll(&ready, 1, MsLeft(deadline)) <= 0)
            return Line::TimedOut;
        char buffer[256];
        const ssize_t got = ::read(stdout_.Get(), buffer, sizeof buffer);
        if (got <= 0) {
            stdout_.Close();
            return Line::Closed;
        }
        pending_.append(buffer, static_cast<size_t>(got));
    }
}

int ChildProcess::Stop(std::chrono::milliseconds timeout) {
    stdin_.Close();
    return WaitExit(timeout);
}

int ChildProcess::Signal(int signal, std::chrono::milliseconds timeout) {
    if (Running())
        ::kill(pid_, signal);
    return WaitExit(timeout);
}

int ChildProcess::WaitExit(std::chrono::milliseconds timeout) {
    if (!Running())
        return -1;
    int status = 0;
    const bool ended = WaitUntil([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; },
                                 static_cast<int>(timeout.count()), kExitPollMs);
    if (!ended) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    stdin_.Close();
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace lm::test
