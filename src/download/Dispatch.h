// The transfer engine's decisions as pure functions over plain snapshots of the
// item table: how the file is split into ranges, which mirror is fastest, and
// what the dispatcher does with one item on its two-second round (move a failed
// or stalled range, split the largest range when a transfer ends early). The
// engine takes a snapshot, asks, and carries the answer out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "download/DownloadTypes.h"

namespace lm {

constexpr uint32_t kDispatchPeriodMs = 2000;
// A running transfer that received nothing for this long is moved...
constexpr uint32_t kStallMs = 6000;
// ...unless more than 9/10 of the file has arrived (then libcurl's low-speed limit decides).
constexpr uint64_t kStallShareNumerator = 9;
constexpr uint64_t kStallShareDenominator = 10;
// Remaining ranges shorter than this are not split.
constexpr uint64_t kMinSplitBytes = 512000;
// Pause between inserting a replacement and stopping the old item.
constexpr uint32_t kReplaceDelayMs = 20;
// A range whose transfers keep failing without receiving a byte is given up
// after this many moves in a row (every mirror is down, or the network is gone).
constexpr int32_t kMaxFruitlessMoves = 8;

// What the dispatcher and the chooser need to know about one item.
struct ItemView {
    int32_t id = 0;
    uint64_t start = 0;
    uint64_t current = 0;
    uint64_t end = 0;
    std::string url;
    uint32_t speed = 0;
    ItemState state = E_Status_Runing;
    uint32_t lastDataTick = 0;
    int32_t fruitlessMoves = 0;  // moves in a row of this range that brought no byte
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

// GetBestURL: the URL of the fastest item (speed above 0) in state Runing,
// Succeed or StopByDispatch whose URL is none of `avoid`; the first in id order
// wins ties. Empty when there is none.
std::string BestUrl(const std::vector<ItemView>& items, const std::vector<std::string>& avoid);

struct CdnReserve {
    bool valid = false;
    std::string url;
};

enum class DispatchAction {
    None,
    MarkComplete,  // failed, but its range is complete: StopByDispatch
    Replace,       // failed: the rest of its range on `url`; the old item becomes Replaced
    Move,          // stalled: the rest on `url`; the old item ends at its position, StopByDispatch
    Split,         // an item succeeded: the second half of item `targetId` on `url`
    FailRun,       // failed and no mirror is left for it (or every move of it came to nothing)
};

struct DispatchDecision {
    DispatchAction action = DispatchAction::None;
    std::string url;
    bool cdnFallback = false;    // the URL is the CDN reserve taken as a last resort
    bool fromBestUrl = false;    // the URL is GetBestURL's answer
    int32_t cdnReason = 0;       // CdnSwitchRecord reason when cdnFallback
    std::string cdnHostOf;       // URL whose host the CdnSwitchRecord names
    int32_t targetId = -1;       // Split: the running item that is halved
    uint64_t splitStart = 0;     // Split: first byte of the new item
    uint64_t splitOldEnd = 0;    // Split: new last byte of the halved item
    int32_t fruitlessMoves = 0;  // Replace: the count the new item carries on
};

struct DispatchContext {
    uint64_t fileSize = 0;
    uint64_t received = 0;
    CdnReserve cdn;
    uint32_t now = 0;
    int32_t plannedCount = 0;
};

// The dispatcher's decision for `item` given the whole table.
DispatchDecision DecideItem(const ItemView& item, const std::vector<ItemView>& items,
                            const DispatchContext& context);

}  // namespace lm
