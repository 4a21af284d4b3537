// The setup window's repaint thread: it paints the current page in a loop, 10
// ms apart on the progress page (the ring, the texts and the animation move
// without any invalidation) and 200 ms apart elsewhere, until the window
// closes or Stop is called.
#pragma once

#include <cstdint>
#include <functional>

#include "system/PeriodicThread.h"

namespace lm {

constexpr uint32_t kProgressRepaintMs = 10;
constexpr uint32_t kOtherRepaintMs = 200;

// The pause after painting `page`.
uint32_t RepaintPeriod(int page);

class PaintLoop {
public:
    PaintLoop() = default;
    ~PaintLoop() { Stop(); }
    PaintLoop(const PaintLoop&) = delete;
    PaintLoop& operator=(const PaintLoop&) = delete;

    // Starts the thread once: each round calls `paint`, then pauses
    // RepaintPeriod(page()) milliseconds, until `closing` answers true. False
    // when no thread could start.
    bool Start(std::function<void()> paint, std::function<int()> page, std::function<bool()> closing);
    // Ends the thread and waits for it (also from the destructor).
    void Stop() { thread_.Stop(); }
    bool Running() const { return thread_.Running(); }

    // The hooks a round uses (Start sets them too), and one round with them:
    // the pause before the next, or PeriodicThread::kEnd (without painting)
    // once the window is closing.
    void SetHooks(std::function<void()> paint, std::function<int()> page, std::function<bool()> closing);
    uint32_t Round();

private:
    std::function<void()> paint_;
    std::function<int()> page_;
    std::function<bool()> closing_;
    PeriodicThread thread_;
};

}  // namespace lm
