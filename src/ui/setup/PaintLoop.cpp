#include "ui/setup/PaintLoop.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "controller/SetupIds.h"

namespace lm {

uint32_t RepaintPeriod(int page) {
    return page == kProgressPage ? kProgressRepaintMs : kOtherRepaintMs;
}

PaintLoop::~PaintLoop() {
    Stop();
}

bool PaintLoop::Start(std::function<void()> paint, std::function<int()> page, std::function<bool()> closing) {
    if (thread_.joinable())
        return true;
    paint_ = std::move(paint);
    page_ = std::move(page);
    closing_ = std::move(closing);
    try {
        thread_ = std::thread(&PaintLoop::Run, this);
    } catch (const std::system_error&) {
        return false;  // the window still paints on WM_PAINT
    }
    return true;
}

void PaintLoop::Stop() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void PaintLoop::Run() {
    for (;;) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (stop_)
                return;
        }
        if (closing_())
            return;
        paint_();
        const uint32_t pause = RepaintPeriod(page_());
        std::unique_lock<std::mutex> hold(lock_);
        if (wake_.wait_for(hold, std::chrono::milliseconds(pause), [this] { return stop_; }))
            return;
    }
}

}  // namespace lm
