/*
 * Turns a progress snapshot into a taskbar state with a completed/total pair, without keeping
 * anything between calls; equal snapshots therefore give equal results, which
 * TaskbarButton::Show() can compare.
 */
#include "ui/setup/TaskbarProgress.h"

#include <algorithm>

#include "controller/SetupIds.h"

namespace lm {

TaskbarProgress TaskbarProgressFor(const ProgressSnapshot& progress) {
    TaskbarProgress shown;
    switch (progress.page) {
        case kProgressPage:
            if (!progress.downloadFinished) {
                // Clamped before the cast to unsigned: -1 becomes 0 and shows stripes, 130 becomes
                // 100 of 100.
                const int percent = std::clamp(progress.downloadPercent, 0, 100);
                if (percent == 0)
                    shown.state = TaskbarState::Indeterminate;
                else
                    shown = {TaskbarState::Normal, static_cast<uint32_t>(percent), 100};
            } else if (progress.phase == kPhaseInstalling) {
                // Per mille, hence the total of 1000: 250 fills a quarter, 1200 is cut to 1000.
                shown = {TaskbarState::Normal, std::min<uint32_t>(progress.installPermille, 1000), 1000};
            } else if (progress.phase == kPhaseDone) {
                shown = {TaskbarState::Normal, 1000, 1000};
            } else {
                shown.state = TaskbarState::Indeterminate;  // between the download and the installer
            }
            break;
        case kFailurePage:
            // The error state colours the bar but doesn't fill it, so a full value goes with it.
            shown = {TaskbarState::Error, 100, 100};
            break;
        default:
            break;  // welcome and finish: no progress
    }
    return shown;
}

}  // namespace lm
