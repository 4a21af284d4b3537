// Short-lived worker threads that nobody waits for one by one (the download,
// the token worker, the reports, the close worker, engine releases). Each
// thread stays joinable and is joined once it has finished, the next time a
// worker starts or when the group goes: a detached MinGW thread can outlive
// the bookkeeping of its own start and crash at its end, which a joinable one
// never does.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace lm {

class WorkerGroup {
public:
    WorkerGroup() = default;
    ~WorkerGroup();  // joins every thread: destroy a group only once its work can end
    WorkerGroup(const WorkerGroup&) = delete;
    WorkerGroup& operator=(const WorkerGroup&) = delete;

    // Runs `work` on a new thread. False when no thread could be made.
    bool Start(std::function<void()> work);
    // Waits until every started work has finished, at most timeoutMs, and joins the finished
    // threads. True when none is left.
    bool WaitAll(uint32_t timeoutMs);
    // Threads not yet joined (finished ones are joined when the next work starts).
    size_t ThreadCount();

private:
    struct Slot {
        std::thread thread;
        bool finished = false;
    };
    void JoinFinished();  // with lock_ held

    std::mutex lock_;
    std::condition_variable idle_;
    int running_ = 0;
    std::list<Slot> slots_;  // a list: a running thread keeps a pointer to its slot
};

}  // namespace lm
