// The --log file: one JSON object per finished request, appended and flushed
// line by line so a test can read it while the simulator still runs. Besides
// the agreed fields each line has "start" and "end": seconds since the log was
// opened, for timelines in the benchmarks.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

namespace lm::sim {

struct RequestRecord {
    std::string mirror;
    int port = 0;
    std::string method;
    std::string path;
    std::optional<std::string> range;
    int status = 0;  // 0: never answered (black hole, broken request)
    int64_t bytes = 0;
    bool complete = false;
    std::chrono::steady_clock::time_point started{};  // unset: logged as the end time
};

class RequestLog {
public:
    RequestLog() = default;
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    bool Open(const std::string& path);
    // Thread-safe; does nothing when no file is open.
    void Write(const RequestRecord& record);

private:
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
};

}  // namespace lm::sim
