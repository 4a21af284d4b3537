// What the window shows of the progress, and the one place it is worked out.
// The attempt feeds its percent, phase and start time (AttemptProgress); once
// per repaint of the progress page the model takes one look at the running
// engine's item table and renews the figures under the ring, the seconds left
// and the table the info view shows. The painters, the taskbar, the
// accessibility value and the info view only read what it made; the
// statistics record gets the figures from it, before the paint.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "controller/ProgressTexts.h"
#include "controller/SetupFlow.h"
#include "download/DownloadTypes.h"

namespace lm {

// What the painters read: one consistent-enough copy of the shown values.
struct ProgressSnapshot {
    int page = 0;
    int phase = 0;
    FailureKind failure = FailureKind::None;  // what the failure page tells
    int downloadPercent = 0;                  // 0..100
    uint32_t installPermille = 0;             // 0..1000
    bool downloadFinished = false;            // the ring gives way to the installation animation
    bool usingCdn = false;
    uint32_t downloadStartTick = 0;  // the clock's milliseconds when the transfer started (average speed)
    // The texts under the ring as of the last renewal (statusKey 0: never renewed).
    ProgressReadout readout;
    int secondsLeft = -1;  // -1: unknown
};

// The percent the progress page stands at: the download's, then the installer's.
inline int ShownPercent(const ProgressSnapshot& progress) {
    return progress.downloadFinished ? static_cast<int>(progress.installPermille / 10)
                                     : progress.downloadPercent;
}

// The figures the statistics record keeps of the download.
struct ProgressFigures {
    int32_t percent = 0;
    int32_t linkSpeed = 0;  // bytes per second of the running transfers together
    int32_t averageSpeed = 0;
};

// The sum of the running transfers' speeds, capped at INT32_MAX.
uint32_t RunningSpeed(const DownloadInfo& info);

class ProgressModel {
public:
    // Repaint thread, before a paint of the download: `info` is the engine's
    // item table (kept, not copied), none while no engine runs (between
    // attempts). Figures come back only with an engine: a paint after it is
    // gone must not wipe the last ones the record kept.
    std::optional<ProgressFigures> Renew(std::optional<DownloadInfo> info, uint32_t downloadStartTick,
                                         uint32_t nowMs);
    // Fills the readout and the seconds left of the last renewal into `into`.
    void Read(ProgressSnapshot* into) const;
    // The item table of the last renewal; false when no engine ran then.
    bool Transfers(DownloadInfo* info) const;

private:
    mutable std::mutex lock_;
    SpeedSampler speed_;
    TimeLeftEstimator timeLeft_;
    ProgressReadout readout_;
    int secondsLeft_ = -1;
    std::optional<DownloadInfo> table_;  // none: no engine at the last renewal
};

}  // namespace lm
