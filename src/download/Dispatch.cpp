#include "download/Dispatch.h"

#include <algorithm>
#include <cstdint>

namespace lm {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& url) {
    return std::find(list.begin(), list.end(), url) != list.end();
}

std::vector<std::string> With(std::vector<std::string> list, const std::vector<std::string>& more) {
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

// Where the rest of a range leaving `item` goes: the fastest live mirror that
// has not failed the range; else the CDN reserve (never for a range that failed
// on it, and for a move not while it is dead); else, for a failed range whose
// run would otherwise fail, the fastest dead mirror that has not failed it.
DispatchDecision Replacement(DispatchAction action, const ItemView& item,
                             const std::vector<std::string>& excluded, const std::vector<ItemView>& items,
                             const DispatchContext& context, int32_t cdnReason) {
    const bool lastResort = action == DispatchAction::Replace;
    std::vector<std::string> avoid = With(excluded, {item.url});
    DispatchDecision decision;
    decision.action = action;
    decision.excluded = excluded;
    decision.url = BestUrl(items, With(avoid, context.dead));
    decision.fromBestUrl = !decision.url.empty();
    if (!decision.url.empty())
        return decision;
    const CdnReserve& cdn = context.cdn;
    if (cdn.valid && item.url != cdn.url && !Contains(excluded, cdn.url) &&
        !Contains(context.banned, cdn.url) && (lastResort || !Contains(context.dead, cdn.url))) {
        decision.url = cdn.url;
        decision.cdnFallback = true;
        decision.cdnReason = cdnReason;
        decision.cdnHostOf = item.url;
        return decision;
    }
    if (lastResort) {
        decision.url = BestUrl(items, With(avoid, context.banned));
        decision.fromBestUrl = !decision.url.empty();
    }
    if (lastResort && decision.url.empty()) {
        // A mirror whose transfers run but have not shown a speed yet (early in
        // a run, on a busy machine) is still a mirror: the run fails only when none is left.
        const std::vector<std::string> skip = With(With(avoid, context.banned), context.dead);
        for (const ItemView& other : items) {
            if (other.state == E_Status_Runing && !Contains(skip, other.url)) {
                decision.url = other.url;
                break;
            }
        }
    }
    return decision;
}

bool StallMovesAllowed(const DispatchContext& context) {
    if (context.fileSize == 0)
        return true;
    return context.received * kStallShareDenominator <= context.fileSize * kStallShareNumerator;
}

// What a crawler is compared with: the fastest transfer running over the whole
// window, or one that finished within it at its average speed (so a crawler
// holding the last bytes is seen also after every other transfer is done).
uint64_t ReferenceSpeed(const std::vector<ItemView>& items, uint32_t now) {
    uint64_t fastest = 0;
    for (const ItemView& other : items) {
        if (other.state == E_Status_Runing && other.recentKnown) {
            fastest = std::max(fastest, other.recentSpeed);
        } else if (other.state == E_Status_Succeed && other.endTick != 0 &&
                   static_cast<uint32_t>(now - other.endTick) <= kCrawlWindowMs) {
            const uint32_t lasted = other.endTick - other.startTick;
            if (lasted != 0 && other.current > other.start)
                fastest = std::max(fastest, (other.current - other.start) * 1000 / lasted);
        }
    }
    return fastest;
}

bool Crawling(const ItemView& item, const std::vector<ItemView>& items, uint32_t now) {
    if (!item.recentKnown || item.recentSpeed == 0 || item.current > item.end)
        return false;  // a silent transfer is the stall rule's
    if (item.recentSpeed * kCrawlRatio >= ReferenceSpeed(items, now))
        return false;
    const uint64_t remaining = item.end + 1 - item.current;
    return remaining * 1000 > item.recentSpeed * kCrawlRemainingMs;
}

// Failed range of `item` (not complete).
DispatchDecision DecideFailed(const ItemView& item, const std::vector<ItemView>& items,
                              const DispatchContext& context) {
    const bool fruitless = item.current == item.start;
    const bool banned = Contains(context.banned, item.url);
    if (fruitless && !context.periodic && !banned) {
        DispatchDecision wait;  // dead at once, moved on the two-second pass
        wait.markDead = item.url;
        return wait;
    }
    std::vector<std::string> excluded = item.excluded;
    if (fruitless && !Contains(excluded, item.url))
        excluded.push_back(item.url);
    DispatchDecision decision = Replacement(DispatchAction::Replace, item, excluded, items, context, 2);
    if (fruitless)
        decision.markDead = item.url;
    if (decision.url.empty())
        decision.action = DispatchAction::FailRun;
    return decision;
}

DispatchDecision DecideRunning(const ItemView& item, const std::vector<ItemView>& items,
                               const DispatchContext& context) {
    if (Contains(context.banned, item.url)) {
        // Its transfer stops at its next block; the rest moves now.
        DispatchDecision decision = Replacement(DispatchAction::Move, item, item.excluded, items, context, 1);
        if (decision.url.empty())
            return {};
        return decision;
    }
    if (context.cdn.valid && item.url == context.cdn.url)
        return {};
    const bool stalled =
        StallMovesAllowed(context) && static_cast<uint32_t>(context.now - item.lastDataTick) >= kStallMs;
    const bool crawling = !stalled && Crawling(item, items, context.now);
    if (!stalled && !crawling)
        return {};
    std::vector<std::string> excluded = item.excluded;
    if (item.current == item.start && !Contains(excluded, item.url))
        excluded.push_back(item.url);
    DispatchDecision decision = Replacement(DispatchAction::Move, item, excluded, items, context, 1);
    if (decision.url.empty())
        return {};  // nowhere better: libcurl's low-speed limit ends it, or it ends by itself
    decision.crawling = crawling;
    decision.markDead = item.url;
    return decision;
}

DispatchDecision DecideSucceeded(const ItemView& item, const std::vector<ItemView>& items,
                                 const DispatchContext& context) {
    // The range to cut is the one that would end last at its transfer's speed
    // (a slow mirror's small rest can outlast a fast one's large rest; with
    // equal speeds, or none measured yet, this is the largest rest), among those
    // worth a new transfer.
    int32_t running = 0;
    const ItemView* largest = nullptr;
    uint64_t latest = 0;
    for (const ItemView& other : items) {
        if (other.state != E_Status_Runing)
            continue;
        ++running;
        if (other.end <= other.current)
            continue;  // nothing (or 1 byte) left never counts
        const uint64_t rest = other.end - other.current;
        if (rest < kMinSplitBytes || rest * 1000 < other.speed * kMinSplitMs)
            continue;
        const uint64_t endsIn = rest * 1000 / std::max<uint64_t>(other.speed, 1);
        if (!largest || endsIn > latest || (endsIn == latest && rest > largest->end - largest->current)) {
            largest = &other;
            latest = endsIn;
        }
    }
    if (running >= context.plannedCount || !largest)
        return {};
    DispatchDecision decision;
    decision.action = DispatchAction::Split;
    decision.targetId = largest->id;
    decision.excluded = largest->excluded;
    decision.url = BestUrl(items, With(With(largest->excluded, {largest->url}), context.dead));
    decision.fromBestUrl = !decision.url.empty();
    if (decision.url.empty()) {
        const CdnReserve& cdn = context.cdn;
        if (cdn.valid && !Contains(context.dead, cdn.url) && !Contains(largest->excluded, cdn.url)) {
            decision.url = cdn.url;
            decision.cdnFallback = true;
            decision.cdnReason = 3;
            decision.cdnHostOf = item.url;
        } else if (!Contains(context.dead, item.url) && !Contains(largest->excluded, item.url)) {
            decision.url = item.url;
        } else {
            return {};
        }
    }
    // A slow transfer keeps a small part and a fast mirror takes the rest: both
    // end about together, instead of the slow one holding half to the end.
    const uint64_t newRate = RateForNewTransfer(items, decision.url);
    const uint64_t oldRate = largest->speed;
    if (newRate > 0 && oldRate > 0) {
        const uint64_t share = newRate * 1000 / (newRate + oldRate);
        decision.splitShareMilli =
            static_cast<uint32_t>(std::clamp<uint64_t>(share, kMinSplitShareMilli, kMaxSplitShareMilli));
    }
    const SplitPoint point = SplitAt(largest->current, largest->end, decision.splitShareMilli);
    decision.splitStart = point.newStart;
    decision.splitOldEnd = point.oldEnd;
    return decision;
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

std::vector<RangePlan> ResumeRanges(const std::vector<bool>& needed, uint64_t fileSize, size_t urlCount,
                                    int32_t threadsPerUrl) {
    std::vector<RangePlan> plan;
    if (urlCount == 0 || fileSize == 0)
        return plan;
    // Runs of needed segments, as [first, last] segment numbers.
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < needed.size(); ++i) {
        if (!needed[i])
            continue;
        if (!runs.empty() && runs.back().second + 1 == i)
            runs.back().second = i;
        else
            runs.push_back({i, i});
    }
    const size_t count = urlCount * static_cast<size_t>(EffectiveThreadsPerUrl(threadsPerUrl));
    while (runs.size() > count) {
        size_t join = 0;  // joins runs[join] and runs[join + 1]
        for (size_t i = 1; i + 1 < runs.size(); ++i) {
            if (runs[i + 1].first - runs[i].second < runs[join + 1].first - runs[join].second)
                join = i;
        }
        runs[join].second = runs[join + 1].second;
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(join) + 1);
    }
    while (!runs.empty() && runs.size() < count) {
        size_t longest = 0;
        for (size_t i = 1; i < runs.size(); ++i) {
            if (runs[i].second - runs[i].first > runs[longest].second - runs[longest].first)
                longest = i;
        }
        const auto [first, last] = runs[longest];
        if (last == first)
            break;  // nothing shorter than a segment
        const size_t middle = first + (last - first + 1) / 2;
        runs[longest].second = middle - 1;
        runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(longest) + 1, {middle, last});
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        RangePlan range;
        range.urlIndex = i % urlCount;
        range.start = static_cast<uint64_t>(runs[i].first) * kSegmentSize;
        range.end =
            std::min<uint64_t>((static_cast<uint64_t>(runs[i].second) + 1) * kSegmentSize, fileSize) - 1;
        if (range.start < fileSize)
            plan.push_back(range);
    }
    return plan;
}

SplitCut CutForShare(uint64_t remaining, uint32_t shareMilli) {
    SplitCut cut;
    cut.keep = remaining * (1000 - shareMilli) / 1000;
    cut.moved = remaining * shareMilli / 1000;
    return cut;
}

SplitPoint SplitAt(uint64_t current, uint64_t end, uint32_t shareMilli) {
    const uint64_t remaining = end - current;
    const SplitCut cut = CutForShare(remaining, shareMilli);
    SplitPoint point{current + cut.keep, end - cut.moved};
    const uint64_t bound = (point.newStart + kSegmentSize / 2) / kSegmentSize * kSegmentSize;
    const uint64_t distance = bound > point.newStart ? bound - point.newStart : point.newStart - bound;
    if (bound > current && bound <= end && end - bound + 1 >= kMinSplitBytes / 2 && distance <= remaining / 4)
        point = SplitPoint{bound, bound - 1};
    return point;
}

namespace {

struct MirrorRate {
    std::string url;
    uint64_t running = 0;      // transfers running
    uint64_t runningRate = 0;  // their speeds summed
    uint64_t endedRate = 0;    // the speed of its last transfer to end
    uint32_t endedTick = 0;
    bool ended = false;
    // What a new transfer there would get: the mirror's rate shared with the running ones.
    uint64_t ForNew() const { return std::max(runningRate, endedRate) / (running + 1); }
};

// The mirrors of the table with their rates, in the order of their first item.
std::vector<MirrorRate> MirrorRates(const std::vector<ItemView>& items,
                                    const std::vector<std::string>& avoid) {
    std::vector<MirrorRate> mirrors;
    for (const ItemView& item : items) {
        if (item.state != E_Status_Runing && item.state != E_Status_Succeed &&
            item.state != E_Status_StopByDispatch)
            continue;
        if (Contains(avoid, item.url))
            continue;
        auto mirror = std::find_if(mirrors.begin(), mirrors.end(),
                                   [&](const MirrorRate& known) { return known.url == item.url; });
        if (mirror == mirrors.end())
            mirror = mirrors.insert(mirrors.end(), MirrorRate{item.url});
        if (item.state == E_Status_Runing) {
            ++mirror->running;
            mirror->runningRate += item.speed;
        } else if (!mirror->ended || static_cast<int32_t>(item.endTick - mirror->endedTick) > 0) {
            mirror->ended = true;
            mirror->endedTick = item.endTick;
            mirror->endedRate = item.speed;
        }
    }
    return mirrors;
}

}  // namespace

uint64_t RateForNewTransfer(const std::vector<ItemView>& items, const std::string& url) {
    for (const MirrorRate& mirror : MirrorRates(items, {})) {
        if (mirror.url == url)
            return mirror.ForNew();
    }
    return 0;
}

std::string BestUrl(const std::vector<ItemView>& items, const std::vector<std::string>& avoid) {
    const std::vector<MirrorRate> mirrors = MirrorRates(items, avoid);
    const MirrorRate* best = nullptr;
    uint64_t bestRate = 0;
    for (const MirrorRate& mirror : mirrors) {
        const uint64_t rate = mirror.ForNew();
        if (std::max(mirror.runningRate, mirror.endedRate) > 0 && (!best || rate > bestRate)) {
            best = &mirror;
            bestRate = rate;
        }
    }
    return best ? best->url : std::string();
}

std::vector<std::string> DeadUrls(const std::vector<ItemView>& items, const DeadMarks& marks) {
    std::vector<std::string> dead;
    for (const auto& [url, tick] : marks) {
        bool delivered = false;
        for (const ItemView& item : items) {
            if (item.url != url || (item.state != E_Status_Runing && item.state != E_Status_Succeed))
                continue;
            if (item.current > item.start && static_cast<int32_t>(item.lastDataTick - tick) > 0) {
                delivered = true;
                break;
            }
        }
        if (!delivered)
            dead.push_back(url);
    }
    return dead;
}

namespace {

// Bytes per second from (tick, position) `from` to `to`; 0 when no time passed.
uint32_t Rate(std::pair<uint32_t, uint64_t> from, uint32_t toTick, uint64_t toPosition) {
    const uint32_t elapsed = toTick - from.first;
    if (elapsed == 0 || toPosition <= from.second)
        return 0;
    return static_cast<uint32_t>(std::min<uint64_t>((toPosition - from.second) * 1000 / elapsed, UINT32_MAX));
}

}  // namespace

void SpeedWindow::Update(const std::vector<ItemView>& items, uint32_t now) {
    std::lock_guard<std::mutex> guard(lock_);
    std::map<int32_t, std::deque<std::pair<uint32_t, uint64_t>>> kept;
    for (const ItemView& item : items) {
        auto found = samples_.find(item.id);
        if (item.state != E_Status_Runing) {
            if (ended_.count(item.id) == 0) {
                // A transfer stopped by the dispatcher may still be returning: up to now, then.
                const auto from = found != samples_.end() ? found->second.front()
                                                          : std::make_pair(item.startTick, item.start);
                ended_[item.id] = Rate(from, item.endTick != 0 ? item.endTick : now, item.current);
            }
            continue;
        }
        auto& samples = kept[item.id];
        if (found != samples_.end())
            samples = std::move(found->second);
        if (samples.empty())
            samples.emplace_back(item.startTick, item.start);
        samples.emplace_back(now, item.current);
        // Keep one sample at least a window old, and everything newer.
        while (samples.size() > 2 && now - samples[1].first >= kCrawlWindowMs)
            samples.pop_front();
    }
    samples_ = std::move(kept);
}

void SpeedWindow::Apply(std::vector<ItemView>* items, uint32_t now) const {
    std::lock_guard<std::mutex> guard(lock_);
    for (ItemView& item : *items) {
        item.recentKnown = false;
        item.recentSpeed = 0;
        if (item.state != E_Status_Runing) {
            auto ended = ended_.find(item.id);
            item.speed = ended != ended_.end() ? ended->second
                                               : Rate({item.startTick, item.start},
                                                      item.endTick != 0 ? item.endTick : now, item.current);
            continue;
        }
        auto found = samples_.find(item.id);
        if (found == samples_.end()) {
            item.speed = Rate({item.startTick, item.start}, now, item.current);
            continue;
        }
        item.speed = Rate(found->second.front(), now, item.current);
        for (auto sample = found->second.rbegin(); sample != found->second.rend(); ++sample) {
            const uint32_t elapsed = now - sample->first;
            if (elapsed < kCrawlWindowMs)
                continue;
            const uint64_t moved = item.current > sample->second ? item.current - sample->second : 0;
            item.recentKnown = true;
            item.recentSpeed = moved * 1000 / elapsed;
            break;
        }
    }
}

uint32_t DispatchClock::Now(uint32_t systemTicks) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!started_) {
        started_ = true;
        lastTicks_ = systemTicks;
        last_ = systemTicks;
        return last_;
    }
    const int32_t gap = static_cast<int32_t>(systemTicks - lastTicks_);
    if (gap <= 0)
        return last_;  // an older reading than one already seen
    if (static_cast<uint32_t>(gap) > kClockGapMs)
        skipped_ += static_cast<uint32_t>(gap);
    lastTicks_ = systemTicks;
    last_ = systemTicks - skipped_;
    return last_;
}

DispatchDecision DecideItem(const ItemView& item, const std::vector<ItemView>& items,
                            const DispatchContext& context) {
    switch (item.state) {
        case E_Status_Fail:
            if (item.current >= item.end + 1) {
                DispatchDecision complete;
                complete.action = DispatchAction::MarkComplete;
                return complete;
            }
            return DecideFailed(item, items, context);
        case E_Status_Runing:
            return DecideRunning(item, items, context);
        case E_Status_Succeed:
            return DecideSucceeded(item, items, context);
        default:
            return {};
    }
}

}  // namespace lm
