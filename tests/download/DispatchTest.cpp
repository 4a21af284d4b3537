#include <gtest/gtest.h>

#include <vector>

#include "download/Dispatch.h"

namespace lm {
namespace {

TEST(DispatchTest, FiveMirrorsTwoThreadsSplitTheShippedFile) {
    auto plan = SplitRanges(191950008u, 5, 2);
    ASSERT_EQ(plan.size(), 10u);
    for (size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].urlIndex, i % 5) << i;
        EXPECT_EQ(plan[i].start, i * 19195000u) << i;
        EXPECT_EQ(plan[i].end, i == 9 ? 191950007u : plan[i].start + 19194999u) << i;
    }
    EXPECT_EQ(plan[9].end - plan[9].start + 1, 19195008u);
}

TEST(DispatchTest, ThreadCountRulesAndTinyFiles) {
    EXPECT_EQ(EffectiveThreadsPerUrl(0), 2);
    EXPECT_EQ(EffectiveThreadsPerUrl(11), 2);
    EXPECT_EQ(EffectiveThreadsPerUrl(5), 5);
    EXPECT_EQ(SplitRanges(100, 1, 5).size(), 5u);
    EXPECT_TRUE(SplitRanges(100, 0, 2).empty());
    auto tiny = SplitRanges(3, 2, 2);  // fewer bytes than ranges: no inverted range
    ASSERT_EQ(tiny.size(), 1u);
    EXPECT_EQ(tiny[0].start, 0u);
    EXPECT_EQ(tiny[0].end, 2u);
}

ItemView Item(int32_t id, const char* url, ItemState state, uint32_t speed, uint64_t start = 0,
              uint64_t current = 0, uint64_t end = 999999, uint32_t lastData = 100000) {
    ItemView view;
    view.id = id;
    view.url = url;
    view.state = state;
    view.speed = speed;
    view.start = start;
    view.current = current;
    view.end = end;
    view.lastDataTick = lastData;
    return view;
}

TEST(DispatchTest, BestUrlTakesTheFastestEligibleItem) {
    std::vector<ItemView> items = {
        Item(0, "A", E_Status_Runing, 10),    Item(1, "B", E_Status_Fail, 900),
        Item(2, "C", E_Status_Replaced, 800), Item(3, "D", E_Status_StopByDispatch, 50),
        Item(4, "E", E_Status_Succeed, 50),   Item(5, "F", E_Status_Runing, 0),
    };
    EXPECT_EQ(BestUrl(items, {}), "D");  // ties: first in id order; failed/replaced never count
    EXPECT_EQ(BestUrl(items, {"D"}), "E");
    EXPECT_EQ(BestUrl(items, {"D", "E"}), "A");
    EXPECT_EQ(BestUrl(items, {"A", "D", "E"}), "");
}

DispatchContext Context(uint64_t received = 100, bool cdn = true) {
    DispatchContext context;
    context.fileSize = 1000000;
    context.received = received;
    context.cdn.valid = cdn;
    context.cdn.url = "http://cdn/download/x";
    context.now = 100000 + kStallMs;
    context.plannedCount = 4;
    return context;
}

TEST(DispatchTest, FailedItems) {
    std::vector<ItemView> items = {Item(0, "A", E_Status_Fail, 0, 0, 500, 999),
                                   Item(1, "B", E_Status_Runing, 70)};
    // Incomplete: the rest moves to the fastest other mirror.
    DispatchDecision decision = DecideItem(items[0], items, Context());
    EXPECT_EQ(decision.action, DispatchAction::Replace);
    EXPECT_EQ(decision.url, "B");
    EXPECT_FALSE(decision.cdnFallback);

    // Complete (a mirror ignoring the range ends like this): no move.
    ItemView complete = Item(0, "A", E_Status_Fail, 0, 0, 1000, 999);
    EXPECT_EQ(DecideItem(complete, items, Context()).action, DispatchAction::MarkComplete);

    // No other mirror: the CDN reserve (reason 2), else the run fails.
    std::vector<ItemView> alone = {items[0]};
    decision = DecideItem(items[0], alone, Context());
    EXPECT_EQ(decision.action, DispatchAction::Replace);
    EXPECT_EQ(decision.url, "http://cdn/download/x");
    EXPECT_TRUE(decision.cdnFallback);
    EXPECT_EQ(decision.cdnReason, 2);
    EXPECT_EQ(decision.cdnHostOf, "A");
    EXPECT_EQ(DecideItem(items[0], alone, Context(100, false)).action, DispatchAction::FailRun);
    ItemView onCdn = Item(0, "http://cdn/download/x", E_Status_Fail, 0, 0, 5, 999);
    EXPECT_EQ(DecideItem(onCdn, {onCdn}, Context()).action, DispatchAction::FailRun);
}

// Mirrors that keep failing a range without sending a byte (all down, network
// gone) would pass it back and forth for ever: the run fails after a bound.
TEST(DispatchTest, FruitlessMovesAreBounded) {
    std::vector<ItemView> items = {Item(0, "A", E_Status_Fail, 0, 500, 500, 999),
                                   Item(1, "B", E_Status_Runing, 70)};
    items[0].fruitlessMoves = kMaxFruitlessMoves - 1;
    DispatchDecision decision = DecideItem(items[0], items, Context());
    EXPECT_EQ(decision.action, DispatchAction::Replace);
    EXPECT_EQ(decision.fruitlessMoves, kMaxFruitlessMoves);
    items[0].fruitlessMoves = kMaxFruitlessMoves;
    EXPECT_EQ(DecideItem(items[0], items, Context()).action, DispatchAction::FailRun);
    items[0].current = 501;  // a byte arrived: the count starts again
    decision = DecideItem(items[0], items, Context());
    EXPECT_EQ(decision.action, DispatchAction::Replace);
    EXPECT_EQ(decision.fruitlessMoves, 0);
}

TEST(DispatchTest, StalledItems) {
    ItemView stalled = Item(0, "A", E_Status_Runing, 0, 0, 10, 999, 100000);
    std::vector<ItemView> items = {stalled, Item(1, "B", E_Status_Runing, 70, 0, 0, 999, 100000 + kStallMs)};
    DispatchDecision decision = DecideItem(stalled, items, Context(500000));
    EXPECT_EQ(decision.action, DispatchAction::Move);
    EXPECT_EQ(decision.url, "B");

    DispatchContext fresh = Context(500000);
    fresh.now = 100000 + kStallMs - 1;
    EXPECT_EQ(DecideItem(stalled, items, fresh).action, DispatchAction::None);  // not stalled long enough
    EXPECT_EQ(DecideItem(stalled, items, Context(900001)).action, DispatchAction::None);  // above 90 %
    EXPECT_EQ(DecideItem(stalled, items, Context(900000)).action, DispatchAction::Move);
    ItemView onCdn = stalled;
    onCdn.url = "http://cdn/download/x";
    EXPECT_EQ(DecideItem(onCdn, {onCdn, items[1]}, Context(500000)).action, DispatchAction::None);
    // No replacement at all: left alone (libcurl's low-speed limit will end it).
    EXPECT_EQ(DecideItem(stalled, {stalled}, Context(500000, false)).action, DispatchAction::None);
    // The CDN reserve takes a stalled range with reason 1.
    decision = DecideItem(stalled, {stalled}, Context(500000));
    EXPECT_TRUE(decision.cdnFallback);
    EXPECT_EQ(decision.cdnReason, 1);
}

TEST(DispatchTest, SucceededItemSplitsTheLargestRunningRange) {
    // Item 1 has 10,000,000 bytes left, item 2 less.
    std::vector<ItemView> items = {Item(0, "A", E_Status_Succeed, 300, 0, 1000, 999),
                                   Item(1, "B", E_Status_Runing, 100, 1000, 2000, 10001999),
                                   Item(2, "C", E_Status_Runing, 200, 20000000, 20000000, 20999999)};
    DispatchDecision decision = DecideItem(items[0], items, Context());
    ASSERT_EQ(decision.action, DispatchAction::Split);
    EXPECT_EQ(decision.targetId, 1);
    EXPECT_EQ(decision.url, "A");  // fastest mirror other than the halved item's
    const uint64_t remaining = 10001999 - 2000, half = remaining / 2;
    EXPECT_EQ(decision.splitStart, 2000 + half);
    EXPECT_EQ(decision.splitOldEnd, 10001999 - half);
    EXPECT_GE(decision.splitOldEnd, decision.splitStart);  // the halves overlap by a byte or two
    EXPECT_LE(decision.splitOldEnd - decision.splitStart, 1u);

    DispatchContext full = Context();
    full.plannedCount = 2;  // as many running as planned: no split
    EXPECT_EQ(DecideItem(items[0], items, full).action, DispatchAction::None);

    std::vector<ItemView> small = {items[0], Item(1, "B", E_Status_Runing, 100, 0, 0, kMinSplitBytes - 1)};
    EXPECT_EQ(DecideItem(items[0], small, Context()).action, DispatchAction::None);

    // Only the split item's own mirror has a speed: CDN (reason 3) or the finished item's URL.
    std::vector<ItemView> lone = {Item(0, "A", E_Status_Succeed, 0, 0, 1000, 999),
                                  Item(1, "B", E_Status_Runing, 100, 0, 0, 10000000)};
    decision = DecideItem(lone[0], lone, Context());
    EXPECT_EQ(decision.url, "http://cdn/download/x");
    EXPECT_EQ(decision.cdnReason, 3);
    EXPECT_EQ(decision.cdnHostOf, "A");
    EXPECT_EQ(DecideItem(lone[0], lone, Context(100, false)).url, "A");
}

}  // namespace
}  // namespace lm
