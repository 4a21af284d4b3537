// The transfer engine's decisions as pure functions over plain snapshots of the
// item table: how the file is split into ranges, which mirror is fastest, which
// mirrors count as dead, and what the dispatcher does with one item on a pass
// (move a failed, stalled or crawling range, split the largest range when a
// transfer ends early). The engine takes a snapshot, asks, and carries the
// answer out.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "download/DownloadTypes.h"

namespace lm {

constexpr uint32_t kDispatchPeriodMs = 2000;
// A running transfer that received nothing for this long is moved...
constexpr uint32_t kStallMs = 6000;
// ...unless more than 9/10 of the file has arrived (then libcurl's low-speed limit decides).
constexpr uint64_t kStallShareNumerator = 9;
constexpr uint64_t kStallShareDenominator = 10;
// A running transfer is crawling when, over the last kCrawlWindowMs, it moved
// under 1/kCrawlRatio of the bytes of the fastest transfer (running over that
// window, or finished within it, at its average) and the rest of its range
// would take it more than kCrawlRemainingMs at that speed. A crawling range is
// moved like a stalled one (libcurl's low-speed limit never ends it).
constexpr uint32_t kCrawlWindowMs = 6000;
constexpr uint64_t kCrawlRatio = 20;
constexpr uint64_t kCrawlRemainingMs = 10000;
// A split gives the new transfer the share of what is left that matches its
// mirror's rate against the split transfer's (so both end together), within
// these bounds (thousandths); half when either rate is unknown.
constexpr uint32_t kMinSplitShareMilli = 62;
constexpr uint32_t kMaxSplitShareMilli = 938;
// Remaining ranges shorter than this are not split...
constexpr uint64_t kMinSplitBytes = 512000;
// ...nor ones their own transfer finishes within this at its speed: a new
// connection would not beat it, only fetch some of the same bytes again.
// (With cuts by speed a slow transfer's last second is worth cutting too.)
constexpr uint64_t kMinSplitMs = 300;
// Pause between inserting a replacement and stopping the old item.
constexpr uint32_t kReplaceDelayMs = 20;

// The engine's clock. The engine reads it at every received block and on
// every dispatcher pass, so during a run two readings lie at most about a
// period apart; a longer gap means nothing of the process ran (the machine
// slept, the process was frozen). Such a gap, above kClockGapMs, counts as no
// time: it makes neither a stall nor a speed sample, and transfers that keep
// receiving after it go on as before. Readings that arrive out of order (two
// threads) never move it back. Thread-safe.
constexpr uint32_t kClockGapMs = 3 * kDispatchPeriodMs;

class DispatchClock {
public:
    // The engine's time for a reading of the system's millisecond clock.
    uint32_t Now(uint32_t systemTicks);

private:
    std::mutex lock_;
    bool started_ = false;
    uint32_t lastTicks_ = 0;  // the latest system reading
    uint32_t skipped_ = 0;    // milliseconds left out so far
    uint32_t last_ = 0;       // the latest answer
};

// What the dispatcher and the chooser need to know about one item: the
// engine's item as it shows it (DownloadItemInfo) and the times and rates the
// decisions use. The speed: the engine records the last received block's; for
// its decisions SpeedWindow puts the rate over the last seconds in its place
// (one block alone says little: its size and timing are the network's).
struct ItemView : DownloadItemInfo {
    uint32_t startTick = 0;
    uint32_t lastDataTick = 0;
    uint32_t endTick = 0;  // when the transfer returned (0 while it runs)
    // Mirrors that failed this range (or the range it was moved or split from)
    // without delivering a byte of it; it never goes back to them.
    std::vector<std::string> excluded;
    bool recentKnown = false;  // recentSpeed covers a whole kCrawlWindowMs
    uint64_t recentSpeed = 0;  // bytes per second over the last kCrawlWindowMs
};

// One planned range of InitDownload: bytes start..end (inclusive) on used URL urlIndex.
struct RangePlan {
    uint64_t start = 0;
    uint64_t end = 0;
    size_t urlIndex = 0;
};

// threadsPerUrl when within 1..10, else 2.
int32_t EffectiveThreadsPerUrl(int32_t threadsPerUrl);

// urlCount x threads equal ranges (the last takes the remainder), URLs dealt
// round-robin over consecutive ranges. Empty when urlCount or fileSize is 0.
std::vector<RangePlan> SplitRanges(uint64_t fileSize, size_t urlCount, int32_t threadsPerUrl);

// The ranges of a resumed download: the 1 MiB segments marked in `needed`,
// as at most urlCount x threads ranges of whole segments. Neighbouring runs of
// needed segments are joined across the smallest good gaps when there are
// more runs than ranges (the gap is fetched again), and the longest runs are
// halved while there are fewer. URLs dealt round-robin as in SplitRanges.
std::vector<RangePlan> ResumeRanges(const std::vector<bool>& needed, uint64_t fileSize, size_t urlCount,
                                    int32_t threadsPerUrl);

// GetBestURL: the mirror that delivers fastest to a new transfer. A mirror's
// rate is the sum of its running transfers' speeds, or the speed of its last
// transfer to end when that is more; a new transfer would share it with the
// running ones. Transfers count in state Runing, Succeed or StopByDispatch (a
// mirror needs one with a speed above 0), mirrors in `avoid` never; the first
// in id order wins ties. Empty when there is none.
std::string BestUrl(const std::vector<ItemView>& items, const std::vector<std::string>& avoid);

// What a new transfer on `url` would get: the rate BestUrl ranks the mirror by
// (0 when it has none).
uint64_t RateForNewTransfer(const std::vector<ItemView>& items, const std::string& url);

// Where a split cuts `remaining` bytes for a new transfer's share (thousandths):
// the cut range keeps `keep` bytes from its position, the new one takes the
// last `moved` (they overlap by a byte or two; half and half for 500).
struct SplitCut {
    uint64_t keep = 0;
    uint64_t moved = 0;
};
SplitCut CutForShare(uint64_t remaining, uint32_t shareMilli);

// Where a split of the range at `current`..`end` starts the new range and ends
// the cut one: as CutForShare says, moved to the nearest segment bound when
// that is close (within a quarter of the rest, leaving the new range at least
// half of kMinSplitBytes). Ranges cut at segment bounds write whole segments,
// which are digested as they are written and so name a mirror sending bad bytes.
struct SplitPoint {
    uint64_t newStart = 0;
    uint64_t oldEnd = 0;
};
SplitPoint SplitAt(uint64_t current, uint64_t end, uint32_t shareMilli);

// Mirrors marked dead (a range moved off them for a stall or a crawl, or a
// transfer that failed without a byte), with the tick of the mark.
using DeadMarks = std::map<std::string, uint32_t>;

// The marked mirrors that have not delivered since their mark: no running or
// finished transfer of theirs received a byte after it. For choosing a mirror
// they count as speed 0.
std::vector<std::string> DeadUrls(const std::vector<ItemView>& items, const DeadMarks& marks);

// Transfer speeds measured over seconds, from the positions the dispatcher
// sees on its passes: a running transfer's rate since the oldest position kept
// (its start, or about a window ago), a transfer's rate over its last such
// stretch once it has ended, and a running transfer's rate over the last
// kCrawlWindowMs for the crawl rule. Thread-safe.
class SpeedWindow {
public:
    // Records where every running item stands now; for items that ended since,
    // keeps the rate of their last stretch.
    void Update(const std::vector<ItemView>& items, uint32_t now);
    // Puts the measured rates into `speed` (running and ended items) and fills
    // recentKnown and recentSpeed (running items).
    void Apply(std::vector<ItemView>* items, uint32_t now) const;

private:
    mutable std::mutex lock_;
    std::map<int32_t, std::deque<std::pair<uint32_t, uint64_t>>> samples_;  // id -> (tick, current)
    std::map<int32_t, uint32_t> ended_;                                     // id -> rate of its last stretch
};

struct CdnReserve {
    bool valid = false;
    std::string url;
};

enum class DispatchAction {
    None,
    MarkComplete,  // failed, but its range is complete: StopByDispatch
    Replace,       // failed: the rest of its range on `url`; the old item becomes Replaced
    Move,     // stalled or crawling: the rest on `url`; the old item ends at its position, StopByDispatch
    Split,    // an item succeeded: the second half of item `targetId` on `url`
    FailRun,  // failed and no mirror is left for it
};

struct DispatchDecision {
    DispatchAction action = DispatchAction::None;
    std::string url;
    bool cdnFallback = false;  // the URL is the CDN reserve taken as a last resort
    bool fromBestUrl = false;  // the URL is GetBestURL's answer
    int32_t cdnReason = 0;     // CdnSwitchRecord reason when cdnFallback
    std::string cdnHostOf;     // URL whose host the CdnSwitchRecord names
    int32_t targetId = -1;     // Split: the running item that is halved
    // Split: the new item's share of what is left (thousandths), and the first
    // byte of the new item and new last byte of the cut one, as the snapshot
    // places them (the engine cuts again from where the target stands).
    uint32_t splitShareMilli = 500;
    uint64_t splitStart = 0;
    uint64_t splitOldEnd = 0;
    bool crawling = false;  // Move: the transfer crawls rather than stalls
    // Replace, Move, Split: the mirrors the new item must never go back to.
    std::vector<std::string> excluded;
    // The mirror to mark dead (empty: none), whatever the action.
    std::string markDead;
};

struct DispatchContext {
    uint64_t fileSize = 0;
    uint64_t received = 0;
    CdnReserve cdn;
    uint32_t now = 0;
    int32_t plannedCount = 0;
    std::vector<std::string> dead;  // DeadUrls of the table
    // Mirrors that sent bytes failing their digest: never chosen, not even as
    // a last resort, and their ranges move at once (listed in `dead` too).
    std::vector<std::string> banned;
    // The two-second pass. Passes run also when a transfer ends; a range that
    // failed without a byte is moved only on the two-second pass, so a short
    // outage of every mirror does not exhaust them within a second.
    bool periodic = true;
};

// The dispatcher's decision for `item` given the whole table.
DispatchDecision DecideItem(const ItemView& item, const std::vector<ItemView>& items,
                            const DispatchContext& context);

}  // namespace lm
