// What the finish report tells of the run besides the statistics record: the
// user's choices, how the run started and ended, and the elevation facts. One
// plain struct behind one lock: the window thread, the attempt and the close
// worker each take a consistent copy or change it in one step.
#pragma once

#include <cstdint>
#include <mutex>
#include <utility>

#include "statistics/ReportTypes.h"

namespace lm {

enum class ExitReason { None, Button, Silent };

struct FinishFacts {
    ExitReason exitReason = ExitReason::None;
    bool autoStarted = false;            // the countdown started the installation
    bool startedFromFinishPage = false;  // the finish page's button started the product
    bool autoRunApp = false;             // the product was started after the installation by itself
    bool pathChanged = false;
    // The boxes of the options panel, as the window last reported them.
    bool desktopShortcut = true;
    bool joinProgram = true;
    bool launchAfterInstall = true;
    int32_t thankYouResult = -1;  // the shell's answer for the thank-you page; -1: none opened
    bool productStarted = false;  // once per run, by the button or by itself
    // The elevation facts, in the report's order.
    bool uacPresent = false;
    bool uacDialogContinued = false;
    bool uacContinued = false;
    bool uacShown = false;
    bool uacDialogShown = false;
};

// The report's options from the facts ("botton", "silent" or "other").
FinishOptions ToFinishOptions(const FinishFacts& facts);

class FinishFactsStore {
public:
    FinishFacts Get() const {
        std::lock_guard<std::mutex> hold(lock_);
        return facts_;
    }
    // Changes the facts in one step; `change` gets them by reference and
    // returns what Update returns.
    template <typename Change>
    auto Update(Change&& change) {
        std::lock_guard<std::mutex> hold(lock_);
        return std::forward<Change>(change)(facts_);
    }

private:
    mutable std::mutex lock_;
    FinishFacts facts_;
};

}  // namespace lm
