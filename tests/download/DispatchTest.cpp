#include <gtest/gtest.h>

#include <string>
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

// A resumed download's ranges, as segment numbers [first, last] per range.
TEST(DispatchTest, ResumeRangesCoverTheNeededSegmentsOnly) {
    const uint64_t size = 10 * kSegmentSize + 100;  // 11 segments, the last one short
    auto needed = [](std::initializer_list<size_t> segments) {
        std::vector<bool> marks(11, false);
        for (size_t s : segments)
            marks[s] = true;
        return marks;
    };
    struct Case {
        const char* name;
        std::vector<bool> needed;
        size_t urls;
        std::vector<std::pair<size_t, size_t>> ranges;
    } cases[] = {
        {"one run halved to fill two ranges", needed({6, 7, 8, 9}), 1, {{6, 7}, {8, 9}}},
        {"runs kept apart", needed({1, 5, 9}), 2, {{1, 1}, {5, 5}, {9, 9}}},
        {"longest run halved first", needed({0, 4, 5, 6, 7}), 2, {{0, 0}, {4, 4}, {5, 5}, {6, 7}}},
        {"too many runs: the smallest gap joined", needed({0, 2, 3, 8}), 1, {{0, 3}, {8, 8}}},
        {"the short last segment ends at the file's end", needed({10}), 1, {{10, 10}}},
        {"nothing needed", needed({}), 2, {}},
    };
    for (const Case& c : cases) {
        const std::vector<RangePlan> plan = ResumeRanges(c.needed, size, c.urls, 2);
        ASSERT_EQ(plan.size(), c.ranges.size()) << c.name;
        for (size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].start, c.ranges[i].first * kSegmentSize) << c.name << " " << i;
            const uint64_t end =
                c.ranges[i].second == 10 ? size - 1 : (c.ranges[i].second + 1) * kSegmentSize - 1;
            EXPECT_EQ(plan[i].end, end) << c.name << " " << i;
            EXPECT_EQ(plan[i].urlIndex, i % c.urls) << c.name << " " << i;
        }
    }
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

// A new transfer shares a mirror's rate with the transfers running there: an
// idle mirror that delivered 2 units beats a busy one delivering 2 x 2.5.
TEST(DispatchTest, BestUrlPrefersTheMirrorWithRoomForANewTransfer) {
    std::vector<ItemView> items = {Item(0, "E", E_Status_Runing, 250), Item(1, "E", E_Status_Runing, 250),
                                   Item(2, "D", E_Status_Succeed, 200), Item(3, "C", E_Status_Runing, 100)};
    EXPECT_EQ(BestUrl(items, {}), "D");  // E: 500 / 3, D: 200 / 1, C: 100 / 2
    items[2].state = E_Status_Runing;    // D busy too: 200 / 2
    EXPECT_EQ(BestUrl(items, {}), "E");
    // A mirror's last finished transfer counts when it shows more than its running ones.
    items.push_back(Item(4, "C", E_Status_Succeed, 900));
    items[4].endTick = 5000;
    EXPECT_EQ(BestUrl(items, {}), "C");  // 900 / 2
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

// A range that fails without a byte never goes back to a mirror that failed it
// so: it tries every other live mirror, then the CDN reserve, then a dead mirror
// that has not failed it, and only then fails the run.
TEST(DispatchTest, FailedRangeAvoidsEveryMirrorThatFailedItWithoutAByte) {
    ItemView failed = Item(0, "A", E_Status_Fail, 0, 500, 500, 999);
    failed.excluded = {"B"};
    std::vector<ItemView> items = {failed, Item(1, "B", E_Status_Succeed, 900),
                                   Item(2, "C", E_Status_Runing, 10),
                                   Item(3, "D", E_Status_StopByDispatch, 800)};
    DispatchContext context = Context();
    context.dead = {"D"};
    DispatchDecision decision = DecideItem(failed, items, context);
    EXPECT_EQ(decision.action, DispatchAction::Replace);
    EXPECT_EQ(decision.url, "C");  // B failed this range, D is dead: the slow live mirror
    EXPECT_EQ(decision.excluded, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(decision.markDead, "A");

    items[0].excluded = failed.excluded = {"B", "C"};
    decision = DecideItem(failed, items, context);
    EXPECT_EQ(decision.url, "http://cdn/download/x");
    EXPECT_TRUE(decision.cdnFallback);
    EXPECT_EQ(decision.cdnReason, 2);

    items[0].excluded = failed.excluded = {"B", "C", "http://cdn/download/x"};
    decision = DecideItem(failed, items, context);
    EXPECT_EQ(decision.action, DispatchAction::Replace);
    EXPECT_EQ(decision.url, "D");  // dead, but it has not failed this range: better than failing the run

    items[0].excluded = failed.excluded = {"B", "C", "D", "http://cdn/download/x"};
    EXPECT_EQ(DecideItem(failed, items, context).action, DispatchAction::FailRun);

    // A mirror running without a measured speed yet is no reason to fail the run.
    items.push_back(Item(4, "E", E_Status_Runing, 0));
    decision = DecideItem(failed, items, context);
    EXPECT_EQ(decision.action, DispatchAction::Replace);
    EXPECT_EQ(decision.url, "E");
    context.dead = {"D", "E"};
    EXPECT_EQ(DecideItem(failed, items, context).action, DispatchAction::FailRun);
}

TEST(DispatchTest, FruitlessFailuresMoveOnTheTwoSecondPassOnly) {
    std::vector<ItemView> items = {Item(0, "A", E_Status_Fail, 0, 500, 500, 999),
                                   Item(1, "B", E_Status_Runing, 70)};
    DispatchContext ended = Context();
    ended.periodic = false;  // a pass because a transfer ended
    DispatchDecision wait = DecideItem(items[0], items, ended);
    EXPECT_EQ(wait.action, DispatchAction::None);
    EXPECT_EQ(wait.markDead, "A");  // no new work for A meanwhile
    EXPECT_EQ(DecideItem(items[0], items, Context()).action, DispatchAction::Replace);
    items[0].current = 501;  // a byte arrived: the rest moves at once, A stays usable
    DispatchDecision decision = DecideItem(items[0], items, ended);
    EXPECT_EQ(decision.action, DispatchAction::Replace);
    EXPECT_TRUE(decision.excluded.empty());
    EXPECT_TRUE(decision.markDead.empty());
}

// A marked mirror stays dead until one of its running or finished transfers
// receives a byte after the mark.
TEST(DispatchTest, DeadUrlsUntilTheMirrorDeliversAgain) {
    const DeadMarks marks = {{"A", 5000}, {"B", 5000}, {"C", 5000}};
    std::vector<ItemView> items = {
        Item(0, "A", E_Status_StopByDispatch, 900, 0, 10, 999, 6000),  // moved away: does not count
        Item(1, "B", E_Status_Runing, 50, 0, 10, 999, 6000),           // delivered after the mark
        Item(2, "C", E_Status_Runing, 50, 0, 10, 999, 4000),           // only before it
        Item(3, "C", E_Status_Runing, 0, 20, 20, 999, 7000),           // new, nothing received yet
    };
    EXPECT_EQ(DeadUrls(items, marks), (std::vector<std::string>{"A", "C"}));
}

TEST(DispatchTest, DeadMirrorsGetNoNewWork) {
    std::vector<ItemView> items = {Item(0, "A", E_Status_Succeed, 300, 0, 1000, 999),
                                   Item(1, "B", E_Status_Runing, 100, 1000, 2000, 10001999),
                                   Item(2, "C", E_Status_StopByDispatch, 900, 0, 5, 999)};
    DispatchContext context = Context();
    context.dead = {"C"};
    EXPECT_EQ(DecideItem(items[0], items, context).url, "A");  // the split skips C's stale speed

    // A stalled range: not to the dead mirror; the CDN reserve unless it is dead too.
    ItemView stalled = Item(3, "B", E_Status_Runing, 0, 0, 10, 999, 100000);
    std::vector<ItemView> table = {stalled, items[2]};
    DispatchDecision decision = DecideItem(stalled, table, context);
    EXPECT_EQ(decision.url, "http://cdn/download/x");
    EXPECT_EQ(decision.markDead, "B");
    context.dead.push_back("http://cdn/download/x");
    EXPECT_EQ(DecideItem(stalled, table, context).action, DispatchAction::None);
    // A split with every other mirror dead goes to the finished item's own mirror, unless it is dead.
    context.dead = {"A", "C", "http://cdn/download/x"};
    EXPECT_EQ(DecideItem(items[0], items, context).action, DispatchAction::None);
}

// A mirror that sent bytes failing their digest: its ranges move at once (a
// fruitless failure too, without waiting for the two-second pass, and a range
// still running), and it is never a target, not even as the last resort.
TEST(DispatchTest, BannedMirrorsLoseTheirRangesAtOnceAndGetNone) {
    ItemView failed = Item(0, "A", E_Status_Fail, 0, 500, 500, 999);
    std::vector<ItemView> items = {failed, Item(1, "B", E_Status_Runing, 70, 0, 10, 999),
                                   Item(2, "C", E_Status_Succeed, 900)};
    DispatchContext context = Context();
    context.periodic = false;
    context.banned = {"A"};
    context.dead = {"A"};
    DispatchDecision decision = DecideItem(failed, items, context);
    EXPECT_EQ(decision.action, DispatchAction::Replace);
    EXPECT_EQ(decision.url, "C");

    context.banned = context.dead = {"B"};
    decision = DecideItem(items[1], items, context);
    EXPECT_EQ(decision.action, DispatchAction::Move);
    EXPECT_EQ(decision.url, "C");

    // Every other mirror failed the range: the dead one may take it, the banned one never.
    failed.excluded = {"C", "http://cdn/download/x"};
    items[0] = failed;
    context.periodic = true;
    context.banned = {"B"};
    context.dead = {"B"};
    EXPECT_EQ(DecideItem(failed, items, context).action, DispatchAction::FailRun);
    context.banned = {};
    EXPECT_EQ(DecideItem(failed, items, context).url, "B");
    // A banned CDN is no reserve.
    failed.excluded = {"C"};
    context.banned = {"B", "http://cdn/download/x"};
    EXPECT_EQ(DecideItem(failed, items, context).action, DispatchAction::FailRun);
}

// A transfer far slower than the fastest one, with much of its range left, is
// moved like a stalled one (also above 90 %); a uniformly slow line keeps its ranges.
TEST(DispatchTest, CrawlingTransfersAreMoved) {
    auto table = [](uint64_t crawlSpeed, uint64_t crawlLeft, bool known) {
        ItemView crawler = Item(0, "A", E_Status_Runing, 1000, 0, 0, crawlLeft - 1, 106000);
        crawler.recentKnown = known;
        crawler.recentSpeed = crawlSpeed;
        ItemView fast = Item(1, "B", E_Status_Runing, 99000, 0, 0, 999, 106000);
        fast.recentKnown = true;
        fast.recentSpeed = 100000;
        return std::vector<ItemView>{crawler, fast};
    };
    const struct {
        const char* what;
        uint64_t speed;
        uint64_t left;
        bool known;
        bool moved;
    } cases[] = {
        {"a fiftieth of the fastest, 1000 s left", 2000, 2000000, true, true},
        {"a twentieth of the fastest", 5000, 2000000, true, false},
        {"under 10 s left", 2000, 20000, true, false},
        {"younger than the window", 2000, 2000000, false, false},
        {"silent (the stall rule's)", 0, 2000000, true, false},
    };
    for (const auto& c : cases) {
        const std::vector<ItemView> items = table(c.speed, c.left, c.known);
        const DispatchDecision decision = DecideItem(items[0], items, Context(950000));
        EXPECT_EQ(decision.action == DispatchAction::Move, c.moved) << c.what;
        if (c.moved) {
            EXPECT_EQ(decision.url, "B") << c.what;
            EXPECT_TRUE(decision.crawling) << c.what;
            EXPECT_EQ(decision.markDead, "A") << c.what;
        }
    }
    // Every fast transfer is done: one that ended within the window counts at its
    // average (100,000 bytes in one second); one that ended before it does not.
    std::vector<ItemView> done = table(2000, 2000000, true);
    done[1].state = E_Status_Succeed;
    done[1].start = 0;
    done[1].current = 100000;
    done[1].startTick = 105000;
    done[1].endTick = 106000;
    done[0].lastDataTick = 106000 + kCrawlWindowMs;  // still receiving: not a stall
    DispatchContext context = Context();
    context.now = 106000 + kCrawlWindowMs;
    EXPECT_EQ(DecideItem(done[0], done, context).action, DispatchAction::Move);
    context.now += 1;
    EXPECT_EQ(DecideItem(done[0], done, context).action, DispatchAction::None);

    std::vector<ItemView> onCdn = table(2000, 2000000, true);
    onCdn[0].url = "http://cdn/download/x";
    EXPECT_EQ(DecideItem(onCdn[0], onCdn, Context()).action, DispatchAction::None);
}

TEST(DispatchTest, SpeedWindowCoversTheLastSixSeconds) {
    ItemView item = Item(0, "A", E_Status_Runing, 0, 100, 100, 999999, 1000);
    item.startTick = 1000;
    SpeedWindow window;
    std::vector<ItemView> views = {item};
    for (uint32_t tick = 3000; tick <= 9000; tick += 2000) {
        views[0].current += 2000;  // 1000 bytes/s
        window.Update(views, tick);
        window.Apply(&views, tick);
        EXPECT_EQ(views[0].recentKnown, tick >= 1000 + kCrawlWindowMs) << tick;
    }
    EXPECT_EQ(views[0].recentSpeed, 1000u);  // from the sample at 3000
    EXPECT_EQ(views[0].speed, 1000u);        // the measured speed replaces the last block's
    views[0].current += 200;                 // slows down to 100 bytes/s
    window.Update(views, 11000);
    window.Apply(&views, 11000);
    EXPECT_EQ(views[0].recentSpeed, (4000u + 200u) * 1000u / 6000u);  // from the sample at 5000
    views[0].state = E_Status_Succeed;
    views[0].current += 400;  // 200 bytes/s to its end
    views[0].endTick = 13000;
    window.Update(views, 14000);
    views[0].speed = 77;  // a last block
    window.Apply(&views, 14000);
    EXPECT_FALSE(views[0].recentKnown);
    EXPECT_EQ(views[0].speed, (4200u + 400u) * 1000u / 8000u);  // its last stretch: from the sample at 5000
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
    EXPECT_EQ(decision.url, "A");  // fastest mirror other than the cut item's
    // A (300 B/s for a new transfer) takes 3/4 of what B (100 B/s) has left: both end together.
    EXPECT_EQ(decision.splitShareMilli, 750u);
    // A quarter of the rest stays (2,501,999 on): the cut moves to the segment bound nearest to it.
    EXPECT_EQ(decision.splitStart, 2 * kSegmentSize);
    EXPECT_EQ(decision.splitOldEnd, 2 * kSegmentSize - 1);
    // Equal rates, or an unknown one: halves, as ever.
    std::vector<ItemView> even = items;
    even[1].speed = 300;
    EXPECT_EQ(DecideItem(items[0], even, Context()).splitShareMilli, 500u);
    even[1].speed = 0;
    EXPECT_EQ(DecideItem(items[0], even, Context()).splitShareMilli, 500u);
    // A far faster mirror takes most, within the bounds.
    std::vector<ItemView> lopsided = items;
    lopsided[0].speed = 1000000;
    EXPECT_EQ(DecideItem(lopsided[0], lopsided, Context()).splitShareMilli, kMaxSplitShareMilli);
    // Cuts at a segment bound when one is near, else where the share says
    // (the two parts then overlap by a byte or two, and never leave a gap).
    EXPECT_EQ(SplitAt(100, 3 * kSegmentSize + 99, 500).newStart, 2 * kSegmentSize);  // 1.5 MiB + 100 -> 2 MiB
    EXPECT_EQ(SplitAt(100, 3 * kSegmentSize + 99, 500).oldEnd, 2 * kSegmentSize - 1);
    // No bound within the rest: 899,000 bytes left, 449,500 kept, 449,500 moved.
    const SplitPoint inOne = SplitAt(5 * kSegmentSize + 1000, 5 * kSegmentSize + 900000, 500);
    EXPECT_EQ(inOne.newStart, 5 * kSegmentSize + 450500);
    EXPECT_EQ(inOne.oldEnd, 5 * kSegmentSize + 450500);  // the parts share one byte
    // A bound too far from the share's point (over a quarter of the rest) is not taken.
    EXPECT_EQ(SplitAt(0, 1600000, 900).newStart, 160000u);
    for (uint64_t left : {512000ull, 512001ull, 10000001ull}) {
        for (uint32_t share : {kMinSplitShareMilli, 500u, 777u, kMaxSplitShareMilli}) {
            const SplitCut cut = CutForShare(left, share);
            EXPECT_GE(cut.keep + cut.moved + 1, left) << left << " " << share;  // no byte left out...
            EXPECT_LE(cut.keep + cut.moved, left) << left << " " << share;      // ...overlap of 1-2 bytes
        }
    }

    DispatchContext full = Context();
    full.plannedCount = 2;  // as many running as planned: no split
    EXPECT_EQ(DecideItem(items[0], items, full).action, DispatchAction::None);

    std::vector<ItemView> small = {items[0], Item(1, "B", E_Status_Runing, 100, 0, 0, kMinSplitBytes - 1)};
    EXPECT_EQ(DecideItem(items[0], small, Context()).action, DispatchAction::None);
    // Done within kMinSplitMs at its own speed: no split either.
    std::vector<ItemView> fast = {items[0], Item(1, "B", E_Status_Runing, 33333331, 1000, 2000, 10001999)};
    EXPECT_EQ(DecideItem(items[0], fast, Context()).action, DispatchAction::None);
    fast[1].speed = 33333330;
    EXPECT_EQ(DecideItem(items[0], fast, Context()).action, DispatchAction::Split);
    // The cut goes to the range that would end last, not the largest one: C's 1 MB
    // at 50 B/s outlasts B's 10 MB at 100 B/s.
    std::vector<ItemView> slowRest = items;
    slowRest[2] = Item(2, "C", E_Status_Runing, 50, 20000000, 20000000, 20999999);
    EXPECT_EQ(DecideItem(items[0], slowRest, Context()).targetId, 1);
    slowRest[2].speed = 5;
    EXPECT_EQ(DecideItem(items[0], slowRest, Context()).targetId, 2);

    // Only the split item's own mirror has a speed: CDN (reason 3) or the finished item's URL.
    std::vector<ItemView> lone = {Item(0, "A", E_Status_Succeed, 0, 0, 1000, 999),
                                  Item(1, "B", E_Status_Runing, 100, 0, 0, 10000000)};
    decision = DecideItem(lone[0], lone, Context());
    EXPECT_EQ(decision.url, "http://cdn/download/x");
    EXPECT_EQ(decision.cdnReason, 3);
    EXPECT_EQ(decision.cdnHostOf, "A");
    EXPECT_EQ(DecideItem(lone[0], lone, Context(100, false)).url, "A");
}

// The engine's clock: a gap between two readings above three dispatcher
// periods counts as no time; the system clock's wrap and readings that come
// late from another thread do not disturb it.
TEST(DispatchClockTest, LongGapsCountAsNoTime) {
    const struct {
        uint32_t reading;
        uint32_t now;
    } steps[] = {
        {4294965000u, 4294965000u},  // the first reading is the start
        {4294966000u, 4294966000u},
        {704, 704},    // the system clock wrapped: 2 s later
        {60704, 704},  // a minute asleep: no time
        {61704, 1704},
        {61000, 1704},                              // an older reading from another thread
        {61704 + kClockGapMs, 1704 + kClockGapMs},  // three periods still count
        {61704 + 3 * kClockGapMs + 1, 1704 + kClockGapMs},
    };
    DispatchClock clock;
    for (const auto& step : steps)
        EXPECT_EQ(clock.Now(step.reading), step.now) << step.reading;
}

// Two transfers receiving 100,000 bytes/s each, as the engine sees them through
// its clock, the CDN in reserve: every two seconds a block arrives and the
// dispatcher passes; the system clock may jump in between (the machine slept).
class ClockedRun {
public:
    static constexpr uint64_t kRate = 100000;

    ClockedRun() {
        const uint32_t now = clock_.Now(ticks_);
        for (int32_t id = 0; id < 2; ++id) {
            const uint64_t start = static_cast<uint64_t>(id) * 50000000u;
            ItemView item =
                Item(id, id == 0 ? "A" : "B", E_Status_Runing, 0, start, start, start + 49999999u, now);
            item.startTick = now;
            items_.push_back(item);
        }
    }
    void Sleep(uint32_t ms) { ticks_ += ms; }
    // `ms` later a block arrives for B, and for A when `aReceives`; then a pass.
    DispatchAction Step(uint32_t ms, bool aReceives, ItemView* measured = nullptr) {
        ticks_ += ms;
        const uint32_t now = clock_.Now(ticks_);
        for (ItemView& item : items_) {
            if (ms == 0 || (item.id == 0 && !aReceives))
                continue;
            item.current += kRate * ms / 1000;
            item.lastDataTick = now;
        }
        return Pass(measured);
    }

private:
    // The decision for A, and A as measured.
    DispatchAction Pass(ItemView* measured) {
        DispatchContext context;
        context.now = clock_.Now(ticks_);
        context.fileSize = 100000000;
        for (const ItemView& item : items_)
            context.received += item.current - item.start;
        context.plannedCount = 2;
        context.cdn = {true, "http://cdn/download/x"};  // takes a stalled range when no mirror can
        speeds_.Update(items_, context.now);
        std::vector<ItemView> views = items_;
        speeds_.Apply(&views, context.now);
        context.dead = DeadUrls(views, {});
        if (measured)
            *measured = views[0];
        return DecideItem(views[0], views, context).action;
    }

    DispatchClock clock_;
    SpeedWindow speeds_;
    uint32_t ticks_ = 5000000;
    std::vector<ItemView> items_;
};

// A machine that sleeps a minute in the middle of a download fails nothing:
// transfers that receive after it go on at their speed, and one that stays
// silent is moved only after six seconds of silence the process actually saw.
TEST(DispatchClockTest, SleepNeitherStallsNorSlowsTransfers) {
    const struct {
        const char* what;
        uint32_t gapMs;
        bool flowing;   // A receives after the gap
        int firstMove;  // the pass after the gap that moves A's range, -1: none
    } cases[] = {
        {"a minute asleep, receiving after", 60000, true, -1},
        {"a minute asleep, silent after", 60000, false, 3},
        {"just over three periods", kClockGapMs + 1, false, 3},
        {"three periods count", kClockGapMs, false, 0},
        {"a four-second pause, receiving after", 4000, true, -1},
    };
    for (const auto& c : cases) {
        ClockedRun run;
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(run.Step(kDispatchPeriodMs, true), DispatchAction::None) << c.what;
        run.Sleep(c.gapMs);
        int firstMove = -1;
        ItemView measured;
        // The dispatcher may run before any block arrives after the gap.
        for (int pass = 0; pass < 6 && firstMove < 0; ++pass) {
            if (run.Step(pass == 0 ? 0 : kDispatchPeriodMs, c.flowing, &measured) == DispatchAction::Move)
                firstMove = pass;
        }
        EXPECT_EQ(firstMove, c.firstMove) << c.what;
        if (c.flowing && c.gapMs > kClockGapMs) {
            // The speeds are the transfers' own: the gap is no part of them.
            EXPECT_NEAR(static_cast<double>(measured.speed), ClockedRun::kRate, ClockedRun::kRate * 0.05)
                << c.what;
            EXPECT_TRUE(measured.recentKnown) << c.what;
            EXPECT_NEAR(static_cast<double>(measured.recentSpeed), ClockedRun::kRate,
                        ClockedRun::kRate * 0.05)
                << c.what;
        }
    }
}

}  // namespace
}  // namespace lm
