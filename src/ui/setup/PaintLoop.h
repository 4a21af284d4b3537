// The setup window's repaint thread: it paints the current page in a loop, 10
// ms apart on the progress page (the ring, the texts and the animation move
// without any invalidation) and 200 ms apart elsewhere, until the window
// closes or Stop is called.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace lm {

constexpr uint32_t kProgressRepaintMs = 10;
constexpr uint32_t kOtherRepaintMs = 200;

// The pause after painting `page`.
uint32_t RepaintPeriod(int page);

class PaintLoop {
public:
    PaintLoop() = default;
    ~PaintLoop();
    PaintLoop(const PaintLoop&) = delete;
    PaintLoop& operator=(const PaintLoop&) = delete;

    // Starts the thread once: it calls `paint`, then pauses RepaintPeriod(page())
    // milliseconds, until `closing` answers true. False when no thread could start.
    bool Start(std::function<void()> paint, std::function<int()> page, std::function<bool()> closing);
    // Ends the thread and waits for it (also from the destructor).
    void Stop();
    bool Running() const { return thread_.joinable(); }

private:
    void Run();

    std::function<void()> paint_;
    std::function<int()> page_;
    std::function<bool()> closing_;
    std::thread thread_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool stop_ = false;
};

}  // namespace lm
