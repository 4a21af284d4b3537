// A thread that runs one task again and again with a pause between the runs,
// the pause chosen by the task each time; Stop wakes a pause at once. The
// window's repaint, the installation animation and the message box's repaint
// are all this, so a task only says what one round does and how long to rest:
// such a task is testable without a thread or a clock.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace lm {

class PeriodicThread {
public:
    // What a round returns to end the thread by itself.
    static constexpr uint32_t kEnd = UINT32_MAX;

    PeriodicThread() = default;
    ~PeriodicThread();  // stops the thread
    PeriodicThread(const PeriodicThread&) = delete;
    PeriodicThread& operator=(const PeriodicThread&) = delete;

    // Starts the thread once (later calls change nothing and answer true): it
    // waits `firstPauseMs`, then runs `round` and rests the milliseconds it
    // returns, until the round returns kEnd or Stop is called. False when no
    // thread could be started.
    bool Start(std::function<uint32_t()> round, uint32_t firstPauseMs = 0);
    // Ends the thread after its present round and waits for it. Not from the
    // thread itself.
    void Stop();
    // Started and not yet stopped (a thread that ended by itself still counts
    // until Stop).
    bool Running() const { return thread_.joinable(); }

private:
    void Run(uint32_t firstPauseMs);
    // Rests up to `ms`; false when the thread is to end.
    bool Rest(uint32_t ms);

    std::function<uint32_t()> round_;
    std::thread thread_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool stop_ = false;
};

}  // namespace lm
