// What the diagnostic info view shows: the table of the download's range
// transfers built from the engine's item table, refreshed at most once a
// second, and a queue that hands rows and log lines to the view's thread
// without ever making a writer wait for that thread.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "download/DownloadTypes.h"

namespace lm {

constexpr int kInfoColumnCount = 8;
struct InfoColumn {
    const char* title;
    int width;  // pixels
};
// "Num", "Start", "End", "Current", "Rate", "Speed", "Status", "Url".
extern const std::array<InfoColumn, kInfoColumnCount> kInfoColumns;

using InfoRow = std::array<std::string, kInfoColumnCount>;

// One row per item in increasing id order, then "Total Speed:" with the summed
// speed of the running items. Sizes are the items' values taken as unsigned
// 32-bit numbers.
std::vector<InfoRow> TransferRows(const DownloadInfo& info);

// At most one refresh per `periodMs`: the first call is due, later ones once
// the period has passed since the last due one.
class RefreshGate {
public:
    explicit RefreshGate(uint32_t periodMs = 1000) : periodMs_(periodMs) {}
    bool Due(uint32_t nowMs);

private:
    uint32_t periodMs_;
    bool refreshed_ = false;
    uint32_t lastMs_ = 0;
};

// Updates for a window, in the order they were handed over, from any thread.
// Push holds the queue's own lock only to append (the view's thread holds it
// only to take the whole queue), and tells the caller when the queue was
// empty, so one wake-up message per batch is enough.
template <typename Update>
class UpdateQueue {
public:
    // True when the queue was empty before: the caller wakes the view's thread.
    bool Push(Update update) {
        std::lock_guard<std::mutex> hold(lock_);
        const bool wasEmpty = pending_.empty();
        pending_.push_back(std::move(update));
        return wasEmpty;
    }
    std::deque<Update> TakeAll() {
        std::lock_guard<std::mutex> hold(lock_);
        std::deque<Update> taken;
        taken.swap(pending_);
        return taken;
    }

private:
    std::mutex lock_;
    std::deque<Update> pending_;
};

}  // namespace lm
