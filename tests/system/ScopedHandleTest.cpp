#include <gtest/gtest.h>

#include <vector>

#include "system/ScopedHandle.h"

namespace lm {
namespace {

// A fake handle kind: positive ints are handles, 0 is "none"; releases are recorded.
std::vector<int> g_released;

struct FakeTraits {
    using Type = int;
    static Type Invalid() { return 0; }
    static bool IsValid(Type value) { return value > 0; }
    static void Close(Type value) { g_released.push_back(value); }
};
using FakeHandle = ScopedHandle<FakeTraits>;

class ScopedHandleTest : public ::testing::Test {
protected:
    void SetUp() override { g_released.clear(); }
};

TEST_F(ScopedHandleTest, ReleasesOnceWhenTheOwnerGoes) {
    {
        FakeHandle handle(7);
        EXPECT_TRUE(handle);
        EXPECT_EQ(handle.Get(), 7);
    }
    EXPECT_EQ(g_released, std::vector<int>{7});
    { FakeHandle none; }
    { FakeHandle invalid(-1); }
    EXPECT_EQ(g_released, std::vector<int>{7});  // "none" values are never released
}

TEST_F(ScopedHandleTest, MoveTransfersOwnership) {
    FakeHandle first(1);
    FakeHandle second(std::move(first));
    EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move): the moved-from state is the contract
    EXPECT_EQ(second.Get(), 1);

    FakeHandle third(3);
    third = std::move(second);  // releases 3, owns 1
    EXPECT_EQ(g_released, std::vector<int>{3});
    FakeHandle& alias = third;
    third = std::move(alias);  // self-move keeps the handle
    EXPECT_EQ(third.Get(), 1);
    EXPECT_EQ(g_released, std::vector<int>{3});
}

TEST_F(ScopedHandleTest, SetTakeAndReceive) {
    FakeHandle handle(4);
    handle.Set(4);  // same value: nothing released
    EXPECT_TRUE(g_released.empty());
    handle.Set(5);
    EXPECT_EQ(g_released, std::vector<int>{4});

    int taken = handle.Take();
    EXPECT_EQ(taken, 5);
    EXPECT_FALSE(handle);

    handle.Set(6);
    int* slot = handle.Receive();  // releases 6, hands out an empty slot
    EXPECT_EQ(*slot, 0);
    *slot = 8;
    EXPECT_EQ(handle.Get(), 8);
    handle.Close();
    EXPECT_EQ(g_released, (std::vector<int>{4, 6, 8}));
}

}  // namespace
}  // namespace lm
