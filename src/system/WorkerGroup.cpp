#include "system/WorkerGroup.h"

#include <chrono>
#include <system_error>

namespace lm {

WorkerGroup::~WorkerGroup() {
    std::list<Slot> slots;
    {
        std::lock_guard<std::mutex> hold(lock_);
        slots.swap(slots_);
    }
    for (Slot& slot : slots) {
        if (slot.thread.joinable())
            slot.thread.join();
    }
}

void WorkerGroup::JoinFinished() {
    for (auto it = slots_.begin(); it != slots_.end();) {
        // A finished thread has nothing left to do but return: the join is short.
        if (it->finished && it->thread.joinable()) {
            it->thread.join();
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
}

bool WorkerGroup::Start(std::function<void()> work) {
    std::lock_guard<std::mutex> hold(lock_);
    JoinFinished();
    Slot& slot = slots_.emplace_back();
    ++running_;
    try {
        slot.thread = std::thread([this, &slot, work = std::move(work)]() mutable {
            work();
            work = nullptr;  // whatever the work captured goes before the group hears of the end
            std::lock_guard<std::mutex> done(lock_);
            slot.finished = true;
            --running_;
            idle_.notify_all();
        });
    } catch (const std::system_error&) {
        slots_.pop_back();
        --running_;
        return false;
    }
    return true;
}

bool WorkerGroup::WaitAll(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> hold(lock_);
    if (!idle_.wait_for(hold, std::chrono::milliseconds(timeoutMs), [this] { return running_ == 0; }))
        return false;
    JoinFinished();  // nothing is left running: no thread outlives the wait unjoined
    return true;
}

size_t WorkerGroup::ThreadCount() {
    std::lock_guard<std::mutex> hold(lock_);
    return slots_.size();
}

}  // namespace lm
