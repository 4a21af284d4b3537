/*
 * Runs the thread that alternates between waiting and passes over the transfers. For each transfer
 * a pass takes a fresh snapshot, adds speeds and dead mirrors, asks DecideItem what to do and has
 * ApplyDecision carry it out through the host and the table. Other threads influence the loop
 * through the downloading flag, RequestPass and Wake. Each new range is published in the table
 * before the old one is cut or retired, and begun after that.
 */
#include "download/RangeDispatcher.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "download/MirrorRules.h"
#include "system/Log.h"

namespace lm {

bool RangeDispatcher::Start() {
    try {
        std::lock_guard<std::mutex> guard(threadLock_);
        thread_ = std::thread(&RangeDispatcher::Run, this);
    } catch (const std::exception&) {
        // The std::thread constructor throws when the system cannot create a thread; callers get
        // false instead.
        return false;
    }
    return true;
}

void RangeDispatcher::Join() {
    std::thread thread;
    {
        std::lock_guard<std::mutex> guard(threadLock_);
        // Moved out so that threadLock_ is not held while waiting. A second Join finds an empty
        // thread and returns at once.
        thread = std::move(thread_);
    }
    if (thread.joinable())
        thread.join();
}

// The lock matters although nothing is changed under it: it keeps the notification from falling
// between WaitForPass's look at downloading and its sleep. The flag must therefore be cleared
// before this call.
void RangeDispatcher::Wake() {
    std::lock_guard<std::mutex> guard(wakeLock_);
    wake_.notify_all();
}

void RangeDispatcher::RequestPass() {
    std::lock_guard<std::mutex> guard(wakeLock_);
    passRequested_ = true;
    wake_.notify_all();
}

bool RangeDispatcher::WaitForPass(uint32_t deadline) {
    std::unique_lock<std::mutex> lock(wakeLock_);
    for (;;) {
        if (!run_.downloading)
            return false;
        // The signed difference stays right when the 32-bit clock wraps: deadline 5 with Now() at
        // 0xFFFFFFFB leaves 10 ms.
        const int32_t left = static_cast<int32_t>(deadline - Now());
        if (left <= 0) {
            passRequested_ = false;  // this pass serves the request too
            return true;
        }
        // A request made while a pass was running is still set here, so the next pass starts
        // without a wait.
        if (passRequested_) {
            passRequested_ = false;
            return false;
        }
        // An early or spurious wake-up is harmless, because the loop checks all conditions again.
        wake_.wait_for(lock, std::chrono::milliseconds(left));
    }
}

std::vector<ItemView> RangeDispatcher::MeasuredViews() {
    std::vector<ItemView> views = table_.Snapshot();
    speeds_.Apply(&views, Now());
    return views;
}

void RangeDispatcher::MarkDead(const std::string& url) {
    std::lock_guard<std::mutex> guard(deadLock_);
    deadMarks_[url] = Now();
}

// The marks are copied so that deadLock_ is free again before the table is asked. The lm:: prefix
// below is needed to reach the free function, which this member would otherwise hide.
std::vector<std::string> RangeDispatcher::DeadUrls(const std::vector<ItemView>& views) const {
    DeadMarks marks;
    {
        std::lock_guard<std::mutex> guard(deadLock_);
        marks = deadMarks_;
    }
    const std::vector<std::string> banned = table_.BannedUrls();
    // A banned mirror is dead for good, whatever it delivers.
    std::vector<std::string> dead = lm::DeadUrls(views, marks);
    for (const std::string& url : banned) {
        if (std::find(dead.begin(), dead.end(), url) == dead.end())
            dead.push_back(url);
    }
    return dead;
}

void RangeDispatcher::Run() {
    WriteLog("Download_Dispatch Begining.\n");
    uint32_t periodicAt = Now() + kDispatchPeriodMs;
    while (run_.downloading) {
        const bool periodic = WaitForPass(periodicAt);
        if (!run_.downloading)
            break;
        // Only a periodic pass moves the due time. With a pass due at 2000, one requested at 500
        // leaves it at 2000, so frequent requests cannot put off the periodic pass.
        if (periodic)
            periodicAt = Now() + kDispatchPeriodMs;
        RunPass(periodic);
    }
    host_.DispatchEnded();
    WriteLog("Download_Dispatch Endding.\n");
}

void RangeDispatcher::RunPass(bool periodic) {
    table_.Reap(false);
    const CdnReserve cdn = host_.CurrentCdn();
    const std::vector<ItemView> first = table_.Snapshot();
    speeds_.Update(first, Now());
    // The count is fixed here, so ranges published during this pass are first judged in the next
    // one.
    const int32_t known = static_cast<int32_t>(first.size());
    for (int32_t id = 0; id < known && run_.downloading; ++id) {
        // Taken anew for each transfer, because the decision just applied may have cut ranges or
        // added transfers.
        std::vector<ItemView> views = table_.Snapshot();
        RangeTable::TransferPtr item = table_.Find(id);
        // The id also serves as the index into views, hence the check against their size.
        if (!item || id >= static_cast<int32_t>(views.size()))
            break;
        DispatchContext context;
        context.fileSize = run_.fileSize.load();
        context.received = run_.received.load();
        context.cdn = cdn;
        context.now = Now();
        context.plannedCount = run_.plannedCount.load();
        context.periodic = periodic;
        // Uses the same tick as context.now, so speeds and decision refer to one moment.
        speeds_.Apply(&views, context.now);
        context.dead = DeadUrls(views);
        context.banned = table_.BannedUrls();
        ApplyDecision(item, DecideItem(views[id], views, context));
    }
    DigestWrittenSegments();
}

void RangeDispatcher::DigestWrittenSegments() {
    std::vector<std::pair<uint64_t, uint64_t>> parts;
    for (const ItemView& view : table_.Snapshot())
        parts.emplace_back(view.start, view.current);
    file_.DigestWritten(SegmentDigests::Written(std::move(parts), run_.fileSize.load()));
}

void RangeDispatcher::ApplyDecision(const RangeTable::TransferPtr& item, const DispatchDecision& decision) {
    auto failRun = [&] { host_.RangeFoundNoMirror(*item); };
    // Done before the switch, so the mark is kept even when the action is None.
    if (!decision.markDead.empty())
        MarkDead(decision.markDead);
    // Called only on the paths that go on to publish a range, so a split given up early records no
    // mirror choice.
    auto takeUrl = [&] {
        if (decision.cdnFallback) {
            host_.RecordCdnSwitch(decision.cdnHostOf, decision.cdnReason);
        } else if (decision.fromBestUrl) {
            host_.NoteChosenUrl(decision.url);
        }
    };

    switch (decision.action) {
        case DispatchAction::None:
            return;
        case DispatchAction::MarkComplete:
            item->SetState(E_Status_StopByDispatch);
            return;
        case DispatchAction::FailRun:
            failRun();
            return;
        case DispatchAction::Replace: {
            takeUrl();
            RangeTable::TransferPtr copy =
                host_.PublishRange(decision.url, item->Current(), item->RangeEnd(), decision.excluded);
            // This sleeps on the dispatcher thread, so the rest of the pass waits too.
            std::this_thread::sleep_for(std::chrono::milliseconds(kReplaceDelayMs));
            item->SetState(E_Status_Replaced);
            host_.BeginRange(copy);
            return;
        }
        case DispatchAction::Move: {
            if (decision.crawling) {
                WriteLog("Download_Dispatch : ID(%d) crawls, its range moves on.\n",
                         static_cast<int>(item->Id()));
            }
            takeUrl();
            // Read once, so that the copy starts exactly where the old transfer is cut, even if
            // that one moves on meanwhile.
            const uint64_t current = item->Current();
            RangeTable::TransferPtr copy =
                host_.PublishRange(decision.url, current, item->RangeEnd(), decision.excluded);
            item->CutAt(current);
            std::this_thread::sleep_for(std::chrono::milliseconds(kReplaceDelayMs));
            item->SetState(E_Status_StopByDispatch);
            host_.BeginRange(copy);
            return;
        }
        case DispatchAction::Split: {
            RangeTable::TransferPtr target = table_.Find(decision.targetId);
            // The target was chosen from a snapshot and may have left the table since.
            if (!target)
                return;
            // Cut what is left now, not what the snapshot saw: a fast transfer
            // may have moved on, and its bytes past the cut would be fetched twice.
            const uint64_t current = target->Current();
            const uint64_t end = target->RangeEnd();
            // The first test also guards the unsigned subtraction: with current past end it would
            // wrap to a huge length and pass as large enough.
            if (end <= current || end - current < kMinSplitBytes)
                return;
            const SplitPoint point = SplitAt(current, end, decision.splitShareMilli);
            takeUrl();
            // Published (and running) before the target is cut, so no completion
            // check can take the cut-off part for finished.
            RangeTable::TransferPtr piece =
                host_.PublishRange(decision.url, point.newStart, end, decision.excluded);
            // Both ends come from the same SplitPoint; the piece begins only after the target's
            // end has been pulled back.
            target->CutAt(point.oldEnd);
            host_.BeginRange(piece);
            return;
        }
    }
}

}  // namespace lm
