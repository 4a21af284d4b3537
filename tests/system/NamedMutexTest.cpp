/*
 * Checks that NamedMutex objects created under one name share one lock between threads, and that
 * AutoMutex copes with nesting and with a mutex that is not open.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "system/NamedMutex.h"

namespace lm {
namespace {

TEST(NamedMutexTest, SameNameExcludesAcrossObjectsAndIsRecursive) {
    NamedMutex a, b;
    ASSERT_TRUE(a.Create("lumetra_test_mutex"));
    ASSERT_TRUE(b.Create("lumetra_test_mutex"));
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 1000; ++i) {
                // Odd threads lock through a and even ones through b, so the plain int counter is
                // protected only if both objects lead to the same lock.
                AutoMutex outer(t % 2 ? a : b);
                AutoMutex inner(t % 2 ? a : b);  // recursive for the owner
                ++counter;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 4000);
}

TEST(NamedMutexTest, ClosedMutexMeansNoLocking) {
    NamedMutex mutex;
    EXPECT_FALSE(mutex.IsOpen());
    { AutoMutex none(mutex); }
    ASSERT_TRUE(mutex.Create("lumetra_test_close"));
    AutoMutex held(mutex);
    mutex.Close();  // the holder keeps the object alive until it releases
    EXPECT_FALSE(mutex.IsOpen());
}

}  // namespace
}  // namespace lm
