// A POSIX child program of a test, with pipes for its stdin and stdout: the
// simulator and the stand-ins print one line when they are ready and stop when
// their stdin closes, so a test (or a killed run's orphan, once this process
// has gone) never leaves them behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "system/ScopedHandle.h"

namespace lm::test {

namespace posix_traits {
struct Fd {
    using Type = int;
    static Type Invalid() { return -1; }
    static bool IsValid(Type fd) { return fd >= 0; }
    static void Close(Type fd);
};
}  // namespace posix_traits
using ScopedFd = ScopedHandle<posix_traits::Fd>;

class ChildProcess {
public:
    // How ReadLine ended.
    enum class Line { Read, TimedOut, Closed };

    ChildProcess() = default;
    ~ChildProcess();  // stops the child as Stop does when it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `argv` (argv[0] a path) with this process's environment; false
    // when it could not start.
    bool Start(const std::vector<std::string>& argv);
    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // The child's next stdout line, without its '\n', when Read; otherwise
    // `line` holds what came before the time ran out or the child closed
    // its stdout (mostly by ending).
    Line ReadLine(std::chrono::milliseconds timeout, std::string& line);

    // Closes the child's stdin, its cue to stop, and waits as WaitExit does.
    int Stop(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Sends `signal` and waits as WaitExit does.
    int Signal(int signal, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Waits up to `timeout` for the child to end and kills it when it has not.
    // Its exit status; -1 when it was killed, ended by a signal or never ran.
    int WaitExit(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    ScopedFd stdin_;
    ScopedFd stdout_;
    std::string pending_;  // read past the last line returned
};

}  // namespace lm::test
