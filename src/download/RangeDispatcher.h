// RangeDispatcher: the thread that keeps the ranges moving. Every two seconds,
// and at once when a transfer ends, it looks at every transfer (through the
// pure decisions of Dispatch.h) and carries the answer out: a failed, stalled
// or crawling range moves to the fastest other mirror (the CDN reserve as the
// last resort), an idle mirror gets the far part of the largest range. It
// measures the transfers' speeds over seconds (SpeedWindow), keeps the mirrors
// marked dead, digests the segments completed since its last pass, and is the
// engine's clock (DispatchClock), so every tick of a run comes from one place.
//
// Locks: the wake lock (pass requests, the wait between passes), the dead
// marks' lock and the thread's lock are leaves of their own; the clock and the
// speed window lock themselves. The host is called only with none of them held.
// When the run stops (downloading off) the loop ends and the host decides the
// run's end (DispatchEnded) on this thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "download/Dispatch.h"
#include "download/EngineFile.h"
#include "download/RangeTable.h"
#include "download/RunFlags.h"
#include "system/Platform.h"

namespace lm {

class RangeDispatcher {
public:
    class Host {
    public:
        virtual CdnReserve CurrentCdn() const = 0;
        // A running transfer of start..end on `url` that never goes back to
        // `excluded`, published in the table but not begun.
        virtual RangeTable::TransferPtr PublishRange(const std::string& url, uint64_t start, uint64_t end,
                                                     std::vector<std::string> excluded) = 0;
        virtual void BeginRange(const RangeTable::TransferPtr& transfer) = 0;
        virtual void RecordCdnSwitch(const std::string& abandonedUrl, int32_t reason) = 0;
        virtual void NoteChosenUrl(const std::string& url) = 0;
        // The transfer's range found no mirror: the run stops (its end is DispatchEnded's).
        virtual void RangeFoundNoMirror(const RangeTransfer& transfer) = 0;
        // The loop ended (the run stopped): the end of the run.
        virtual void DispatchEnded() = 0;

    protected:
        ~Host() = default;
    };

    RangeDispatcher(Host& host, const RunFlags& run, RangeTable& table, EngineFile& file)
        : host_(host), run_(run), table_(table), file_(file) {}
    ~RangeDispatcher() { Join(); }
    RangeDispatcher(const RangeDispatcher&) = delete;
    RangeDispatcher& operator=(const RangeDispatcher&) = delete;

    // Starts the thread; false when there is none.
    bool Start();
    // Waits for the thread to end (the run must have stopped).
    void Join();
    // Wakes the thread to see that the run stopped.
    void Wake();
    // Asks for a pass now (a transfer ended, or a mirror was banned).
    void RequestPass();

    // The engine's time (DispatchClock over the clock that leaves out sleep).
    uint32_t Now() { return clock_.Now(platform::ActiveTickCount()); }
    // The transfers with their speeds measured over seconds.
    std::vector<ItemView> MeasuredViews();
    // The mirrors that count as dead: marked and silent since, or banned.
    std::vector<std::string> DeadUrls(const std::vector<ItemView>& views) const;

private:
    void Run();
    // Waits for the next pass: true when `deadline` (the two-second pass) came,
    // false for a pass asked for by an ending transfer or when the run stopped.
    bool WaitForPass(uint32_t deadline);
    void RunPass(bool periodic);
    // Digests the segments completed since the last pass.
    void DigestWrittenSegments();
    void ApplyDecision(const RangeTable::TransferPtr& item, const DispatchDecision& decision);
    void MarkDead(const std::string& url);

    Host& host_;
    const RunFlags& run_;
    RangeTable& table_;
    EngineFile& file_;

    std::mutex threadLock_;
    std::thread thread_;  // under threadLock_
    std::mutex wakeLock_;
    std::condition_variable wake_;
    bool passRequested_ = false;  // under wakeLock_
    mutable std::mutex deadLock_;
    DeadMarks deadMarks_;  // under deadLock_
    SpeedWindow speeds_;   // updated by the passes
    DispatchClock clock_;
};

}  // namespace lm
