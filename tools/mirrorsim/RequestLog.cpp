/*
 * Turns each RequestRecord into one JSON line and appends it to a file shared by the connection
 * threads; Open must succeed before Write has any effect.
 */
#include "RequestLog.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace lm::sim {

RequestLog::~RequestLog() {
    if (file_) {
        std::fclose(file_);
    }
}

bool RequestLog::Open(const std::string& path) {
    // Append mode keeps the lines of earlier runs, and "e" keeps the descriptor out of programs
    // started by exec.
    file_ = std::fopen(path.c_str(), "ae");
    return file_ != nullptr;
}

void RequestLog::Write(const RequestRecord& record) {
    if (!file_) {
        return;
    }
    nlohmann::ordered_json line;
    line["mirror"] = record.mirror;
    line["port"] = record.port;
    line["method"] = record.method;
    line["path"] = record.path;
    line["range"] = record.range ? nlohmann::ordered_json(*record.range) : nlohmann::ordered_json(nullptr);
    line["status"] = record.status;
    line["bytes"] = record.bytes;
    line["complete"] = record.complete;
    auto now = std::chrono::steady_clock::now();
    // Counts from origin_, set when the RequestLog is constructed, and rounds to milliseconds:
    // 1.23456 becomes 1.235.
    auto seconds = [this](std::chrono::steady_clock::time_point t) {
        return std::round(std::chrono::duration<double>(t - origin_).count() * 1000) / 1000;
    };
    line["start"] = seconds(record.started == std::chrono::steady_clock::time_point{} ? now : record.started);
    line["end"] = seconds(now);
    // Request paths come from the network: never let bad UTF-8 throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // The line is already complete, so the lock covers just the write and flush and lines from
    // different threads cannot mix.
    std::lock_guard<std::mutex> lock(mutex_);
    std::fputs(text.c_str(), file_);
    std::fflush(file_);
}

}  // namespace lm::sim
