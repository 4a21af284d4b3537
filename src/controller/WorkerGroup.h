// The controller's detached worker threads (download, token worker, reports,
// close worker). The controller outlives them all (it lives until the process
// ends), so they are never joined in the product; tests wait for them before
// they destroy a controller.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace lm {

class WorkerGroup {
public:
    // Runs `work` on a new detached thread. False when no thread could be made.
    bool Start(std::function<void()> work);
    // Waits until every started thread has finished, at most timeoutMs. True when none is left.
    bool WaitAll(uint32_t timeoutMs);

private:
    std::mutex lock_;
    std::condition_variable idle_;
    int running_ = 0;
};

}  // namespace lm
