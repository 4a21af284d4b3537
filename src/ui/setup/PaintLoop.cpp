/*
 * Repaints the window from a periodic thread: each round asks whether to end, paints, and answers
 * the pause.
 */
#include "ui/setup/PaintLoop.h"

#include <utility>

#include "controller/SetupIds.h"

namespace lm {

uint32_t RepaintPeriod(int page) {
    return page == kProgressPage ? kProgressRepaintMs : kOtherRepaintMs;
}

bool PaintLoop::Start(std::function<void()> paint, std::function<int()> page, std::function<bool()> closing) {
    if (thread_.Running())
        return true;
    // Set before the thread starts, because Round calls the hooks without testing them.
    SetHooks(std::move(paint), std::move(page), std::move(closing));
    // Without a thread the window still paints on WM_PAINT.
    return thread_.Start([this] { return Round(); });
}

void PaintLoop::SetHooks(std::function<void()> paint, std::function<int()> page,
                         std::function<bool()> closing) {
    paint_ = std::move(paint);
    page_ = std::move(page);
    closing_ = std::move(closing);
}

uint32_t PaintLoop::Round() {
    if (closing_())
        return PeriodicThread::kEnd;
    paint_();
    // Asked after painting, so a page change during the paint already sets this pause.
    return RepaintPeriod(page_());
}

}  // namespace lm
