// Worker threads nobody joins one by one: they all finish, their captures go
// before the group reports the end, and the wait leaves no thread unjoined.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "system/WorkerGroup.h"

namespace lm {
namespace {

// Many short workers back to back, as a run's reports and releases start them.
// Detached threads crashed at their end now and then under this load.
TEST(WorkerGroupTest, ManyShortWorkersAllFinishAndAreJoined) {
    constexpr int kWorkers = 1000;
    std::atomic<int> done{0};
    auto shared = std::make_shared<int>(7);
    {
        WorkerGroup group;
        for (int i = 0; i < kWorkers; ++i)
            ASSERT_TRUE(group.Start([&done, shared] { done += *shared > 0 ? 1 : 0; }));
        ASSERT_TRUE(group.WaitAll(60000));
        EXPECT_EQ(done, kWorkers);
        // Every capture is gone once the group says none is left.
        EXPECT_EQ(shared.use_count(), 1);
        // The wait joined them: no finished thread is left behind unjoined.
        EXPECT_EQ(group.ThreadCount(), 0u);
    }
}

TEST(WorkerGroupTest, WaitAllTimesOutWhileWorkRunsAndTheGroupJoinsAtItsEnd) {
    std::mutex lock;
    std::condition_variable changed;
    bool release = false;
    std::atomic<bool> finished{false};
    {
        WorkerGroup group;
        ASSERT_TRUE(group.Start([&] {
            std::unique_lock<std::mutex> hold(lock);
            changed.wait(hold, [&] { return release; });
            finished = true;
        }));
        EXPECT_FALSE(group.WaitAll(50));
        {
            std::lock_guard<std::mutex> hold(lock);
            release = true;
        }
        changed.notify_all();
    }  // the destructor joins
    EXPECT_TRUE(finished);
}

TEST(WorkerGroupTest, AWorkerMayStartAnother) {
    WorkerGroup group;
    std::atomic<bool> innerRan{false};
    ASSERT_TRUE(group.Start([&] { group.Start([&] { innerRan = true; }); }));
    // The outer worker starts the inner one before it ends, so "none left" covers both.
    ASSERT_TRUE(group.WaitAll(10000));
    EXPECT_TRUE(innerRan);
}

}  // namespace
}  // namespace lm
