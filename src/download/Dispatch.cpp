#include "download/Dispatch.h"

#include <algorithm>

namespace lm {

namespace {

bool Avoided(const std::string& url, const std::vector<std::string>& avoid) {
    return std::find(avoid.begin(), avoid.end(), url) != avoid.end();
}

// A URL for a range leaving `item`: the fastest other mirror, else the CDN reserve
// (unless the item already runs on it).
DispatchDecision Replacement(DispatchAction action, const ItemView& item, const std::vector<ItemView>& items,
                             const DispatchContext& context, int32_t cdnReason) {
    DispatchDecision decision;
    decision.action = action;
    decision.url = BestUrl(items, {item.url});
    decision.fromBestUrl = !decision.url.empty();
    if (decision.url.empty() && context.cdn.valid && item.url != context.cdn.url) {
        decision.url = context.cdn.url;
        decision.cdnFallback = true;
        decision.cdnReason = cdnReason;
        decision.cdnHostOf = item.url;
    }
    return decision;
}

bool StallMovesAllowed(const DispatchContext& context) {
    if (context.fileSize == 0)
        return true;
    return context.received * kStallShareDenominator <= context.fileSize * kStallShareNumerator;
}

}  // namespace

int32_t EffectiveThreadsPerUrl(int32_t threadsPerUrl) {
    return (threadsPerUrl >= 1 && threadsPerUrl <= 10) ? threadsPerUrl : 2;
}

std::vector<RangePlan> SplitRanges(uint64_t fileSize, size_t urlCount, int32_t threadsPerUrl) {
    std::vector<RangePlan> plan;
    if (urlCount == 0 || fileSize == 0)
        return plan;
    const uint64_t count = urlCount * static_cast<uint64_t>(EffectiveThreadsPerUrl(threadsPerUrl));
    const uint64_t chunk = fileSize / count;
    for (uint64_t i = 0; i < count; ++i) {
        RangePlan range;
        range.urlIndex = static_cast<size_t>(i % urlCount);
        range.start = i * chunk;
        range.end = (i == count - 1) ? fileSize - 1 : range.start + chunk - 1;
        // A file smaller than the number of ranges gives empty ranges; they are
        // skipped rather than sent as inverted requests.
        if (chunk == 0 && i != count - 1)
            continue;
        plan.push_back(range);
    }
    return plan;
}

std::string BestUrl(const std::vector<ItemView>& items, const std::vector<std::string>& avoid) {
    const ItemView* best = nullptr;
    for (const ItemView& item : items) {
        if (item.state != E_Status_Runing && item.state != E_Status_Succeed &&
            item.state != E_Status_StopByDispatch)
            continue;
        if (item.speed == 0 || Avoided(item.url, avoid))
            continue;
        if (!best || item.speed > best->speed)
            best = &item;
    }
    return best ? best->url : std::string();
}

DispatchDecision DecideItem(const ItemView& item, const std::vector<ItemView>& items,
                            const DispatchContext& context) {
    DispatchDecision none;
    switch (item.state) {
        case E_Status_Fail: {
            if (item.current >= item.end + 1) {
                none.action = DispatchAction::MarkComplete;
                return none;
            }
            DispatchDecision decision = Replacement(DispatchAction::Replace, item, items, context, 2);
            decision.fruitlessMoves = item.current == item.start ? item.fruitlessMoves + 1 : 0;
            if (decision.url.empty() || decision.fruitlessMoves > kMaxFruitlessMoves) {
                decision.action = DispatchAction::FailRun;
            }
            return decision;
        }
        case E_Status_Runing: {
            if (!StallMovesAllowed(context))
                return none;
            if (context.cdn.valid && item.url == context.cdn.url)
                return none;
            if (static_cast<uint32_t>(context.now - item.lastDataTick) < kStallMs)
                return none;
            DispatchDecision decision = Replacement(DispatchAction::Move, item, items, context, 1);
            if (decision.url.empty())
                return none;
            return decision;
        }
        case E_Status_Succeed: {
            int32_t running = 0;
            const ItemView* largest = nullptr;
            for (const ItemView& other : items) {
                if (other.state != E_Status_Runing)
                    continue;
                ++running;
                if (other.end <= other.current)
                    continue;  // nothing (or 1 byte) left never counts
                if (!largest || other.end - other.current > largest->end - largest->current)
                    largest = &other;
            }
            if (running >= context.plannedCount || !largest)
                return none;
            const uint64_t remaining = largest->end - largest->current;
            if (remaining < kMinSplitBytes)
                return none;
            DispatchDecision decision;
            decision.action = DispatchAction::Split;
            decision.targetId = largest->id;
            decision.url = BestUrl(items, {largest->url});
            decision.fromBestUrl = !decision.url.empty();
            if (decision.url.empty()) {
                if (context.cdn.valid) {
                    decision.url = context.cdn.url;
                    decision.cdnFallback = true;
                    decision.cdnReason = 3;
                    decision.cdnHostOf = item.url;
                } else {
                    decision.url = item.url;
                }
            }
            const uint64_t half = remaining / 2;
            decision.splitStart = largest->current + half;
            decision.splitOldEnd = largest->end - half;
            return decision;
        }
        default:
            return none;
    }
}

}  // namespace lm
