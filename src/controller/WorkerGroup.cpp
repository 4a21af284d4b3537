#include "controller/WorkerGroup.h"

#include <chrono>
#include <system_error>
#include <thread>

namespace lm {

bool WorkerGroup::Start(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        ++running_;
    }
    try {
        std::thread([this, work = std::move(work)]() mutable {
            work();
            work = nullptr;  // whatever the work captured goes before the group hears of the end
            std::lock_guard<std::mutex> hold(lock_);
            --running_;
            idle_.notify_all();  // under the lock: a waiter may destroy the group once it has it
        }).detach();
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> hold(lock_);
        --running_;
        idle_.notify_all();
        return false;
    }
    return true;
}

bool WorkerGroup::WaitAll(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> hold(lock_);
    return idle_.wait_for(hold, std::chrono::milliseconds(timeoutMs), [this] { return running_ == 0; });
}

}  // namespace lm
