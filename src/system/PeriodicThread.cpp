/*
 * Runs a callback on one worker thread with pauses that Stop can cut short, through a flag kept
 * under the lock and a condition variable.
 */
#include "system/PeriodicThread.h"

#include <chrono>
#include <system_error>
#include <utility>

namespace lm {

PeriodicThread::~PeriodicThread() {
    Stop();
}

bool PeriodicThread::Start(std::function<uint32_t()> round, uint32_t firstPauseMs) {
    if (thread_.joinable())
        return true;
    // Stored before the thread exists, so Run can call it without the lock.
    round_ = std::move(round);
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = false;
    }
    try {
        thread_ = std::thread(&PeriodicThread::Run, this, firstPauseMs);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void PeriodicThread::Stop() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

bool PeriodicThread::Rest(uint32_t ms) {
    std::unique_lock<std::mutex> hold(lock_);
    // The predicate is also tested before waiting, so a Stop during the round is not missed; zero
    // skips the wait but not the flag.
    if (ms > 0)
        wake_.wait_for(hold, std::chrono::milliseconds(ms), [this] { return stop_; });
    return !stop_;
}

void PeriodicThread::Run(uint32_t firstPauseMs) {
    for (uint32_t pause = firstPauseMs; pause != kEnd; pause = round_()) {
        if (!Rest(pause))
            return;
    }
}

}  // namespace lm
