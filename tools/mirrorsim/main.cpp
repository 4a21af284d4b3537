// lumetra-mirrorsim: a scriptable farm of HTTP download mirrors on loopback
// addresses, for the download engine's fault tests and the benchmarks.
//
//   lumetra-mirrorsim --config FARM.json [--log REQUESTS.jsonl] [--stats STATS.json]
//                     [--bound BOUND.json] [--arrivals ARRIVALS.jsonl] [--ignore-stdin]
//
// Prints "READY" once every listener is bound ("ERROR <text>" and exit 2
// otherwise) and runs until max_seconds pass, stdin reaches EOF (the parent
// closed the pipe or died) or SIGTERM/SIGINT arrives; then it writes the stats
// and exits 0. --bound writes the bound ports before READY (for port 0);
// --arrivals logs each request as its head arrives, before any answer (the
// request log has it only once answered): a test can wait for a request that
// is still under way. --ignore-stdin is for runs by hand in the background.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FarmConfig.h"
#include "RequestLog.h"
#include "Server.h"

namespace {

struct Options {
    std::string config;
    std::string log;
    std::string stats;
    std::string bound;
    std::string arrivals;
    bool ignoreStdin = false;
};

int Fail(const std::string& text) {
    std::printf("ERROR %s\n", text.c_str());
    std::fflush(stdout);
    return 2;
}

bool ParseArgs(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string* target = nullptr;
        if (arg == "--config") {
            target = &options.config;
        } else if (arg == "--log") {
            target = &options.log;
        } else if (arg == "--stats") {
            target = &options.stats;
        } else if (arg == "--bound") {
            target = &options.bound;
        } else if (arg == "--arrivals") {
            target = &options.arrivals;
        } else if (arg == "--ignore-stdin") {
            options.ignoreStdin = true;
            continue;
        } else {
            error = "unknown argument " + arg;
            return false;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        *target = argv[++i];
    }
    if (options.config.empty()) {
        error =
            "usage: lumetra-mirrorsim --config FARM.json [--log FILE] [--stats FILE] [--bound FILE] "
            "[--arrivals FILE] [--ignore-stdin]";
        return false;
    }
    return true;
}

bool WriteJson(const std::string& path, const nlohmann::ordered_json& value) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << value.dump(1) << "\n";
    return static_cast<bool>(out);
}

// Waits for the first reason to stop: the deadline, EOF on stdin, a signal.
void WaitForStop(int signalFd, bool watchStdin, double maxSeconds) {
    auto deadline = lm::sim::Clock::now() + std::chrono::duration_cast<lm::sim::Clock::duration>(
                                                std::chrono::duration<double>(maxSeconds));
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - lm::sim::Clock::now());
        if (left.count() <= 0) {
            return;
        }
        pollfd fds[2] = {{signalFd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        int ready = ::poll(fds, watchStdin ? 2 : 1, static_cast<int>(std::min<int64_t>(left.count(), 60000)));
        if (ready < 0 && errno != EINTR) {
            return;
        }
        if (fds[0].revents & POLLIN) {
            return;
        }
        if (watchStdin && fds[1].revents) {
            char buffer[4096];
            ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
                return;
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseArgs(argc, argv, options, error)) {
        return Fail(error);
    }
    lm::sim::FarmConfig farm;
    if (!lm::sim::LoadFarmConfig(options.config, farm, error)) {
        return Fail(options.config + ": " + error);
    }
    int fileFd = ::open(farm.file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fileFd < 0 || ::fstat(fileFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return Fail("cannot open the payload " + farm.file + ": " + std::strerror(errno));
    }
    lm::sim::RequestLog log;
    if (!options.log.empty() && !log.Open(options.log)) {
        return Fail("cannot open the log " + options.log + ": " + std::strerror(errno));
    }
    lm::sim::RequestLog arrivals;
    if (!options.arrivals.empty() && !arrivals.Open(options.arrivals)) {
        return Fail("cannot open the log " + options.arrivals + ": " + std::strerror(errno));
    }

    // Signals are taken by the main thread only, through a signalfd; writes to
    // a vanished peer must fail with EPIPE rather than end the process.
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    int signalFd = ::signalfd(-1, &stopSignals, SFD_CLOEXEC);
    if (signalFd < 0) {
        return Fail(std::string("signalfd: ") + std::strerror(errno));
    }

    lm::sim::Server server(farm, fileFd, static_cast<int64_t>(info.st_size), log,
                           options.arrivals.empty() ? nullptr : &arrivals);
    if (!server.Listen(error)) {
        return Fail(error);
    }
    if (!options.bound.empty() && !WriteJson(options.bound, server.Bound())) {
        return Fail("cannot write " + options.bound);
    }
    server.Start();
    std::fputs("READY\n", stdout);
    std::fflush(stdout);

    WaitForStop(signalFd, !options.ignoreStdin, farm.maxSeconds);
    server.Stop();
    if (!options.stats.empty() && !WriteJson(options.stats, server.Stats())) {
        std::fprintf(stderr, "lumetra-mirrorsim: cannot write %s\n", options.stats.c_str());
    }
    ::close(signalFd);
    ::close(fileFd);
    return 0;
}
