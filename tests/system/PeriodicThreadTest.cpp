// The one way the program runs something again and again: rounds with the
// pauses they ask for, an end the round chooses, and a Stop that does not wait
// out a pause.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "support/TestSupport.h"
#include "system/PeriodicThread.h"

namespace lm {
namespace {

constexpr uint32_t kLong = 60000;  // a pause no test may wait out

TEST(PeriodicThreadTest, RoundsRunUntilOneEndsThem) {
    std::atomic<int> rounds{0};
    PeriodicThread thread;
    ASSERT_TRUE(thread.Start([&] { return ++rounds < 5 ? 0u : PeriodicThread::kEnd; }));
    test::WaitUntil([&] { return rounds.load() >= 5; }, 5000, 1);
    thread.Stop();
    EXPECT_EQ(rounds.load(), 5);  // none after the end
    EXPECT_FALSE(thread.Running());
}

TEST(PeriodicThreadTest, StopWakesAPauseAndTheFirstPauseComesFirst) {
    std::atomic<int> rounds{0};
    PeriodicThread thread;
    // The first pause is long: Stop ends the thread before any round.
    ASSERT_TRUE(thread.Start(
        [&] {
            ++rounds;
            return kLong;
        },
        kLong));
    // Started twice: still one thread, and the first one's round.
    ASSERT_TRUE(thread.Start([] { return 0u; }));
    auto stopped = std::async(std::launch::async, [&] { thread.Stop(); });
    EXPECT_EQ(stopped.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "Stop waited out the pause";
    EXPECT_EQ(rounds.load(), 0);

    // Restarted, it runs a round and rests; Stop wakes it again.
    ASSERT_TRUE(thread.Start([&] {
        ++rounds;
        return kLong;
    }));
    test::WaitUntil([&] { return rounds.load() >= 1; }, 5000, 1);
    stopped = std::async(std::launch::async, [&] { thread.Stop(); });
    EXPECT_EQ(stopped.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(rounds.load(), 1);
}

}  // namespace
}  // namespace lm
