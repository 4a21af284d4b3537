// The progress page's picture once the download has finished: the frames of
// the installation animation by phase (the ripple while the full installer
// runs, the finished picture at the end), the two frame buffers the animation
// thread hands to the painter, and that thread itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "controller/ProgressModel.h"
#include "system/PeriodicThread.h"
#include "ui/kit/PixelBuffer.h"
#include "ui/setup/Ripple.h"

namespace lm {

// The skin pictures the animation draws (window-sized backgrounds, 311 x 311
// product pictures, the 255 x 255 finished picture). They outlive the animation.
struct AnimationPictures {
    const PixelBuffer* welcome = nullptr;    // 191
    const PixelBuffer* finish = nullptr;     // 185
    const PixelBuffer* product = nullptr;    // 190
    const PixelBuffer* plain = nullptr;      // 132, drawn without its pure white
    const PixelBuffer* installed = nullptr;  // 133, drawn without kAnimationKey
};

// Pixel value (0x00RRGGBB, not COLORREF) of the finished animation's fill,
// left out of the finished picture.
constexpr uint32_t kAnimationKey = 0x42237E;

class InstallFrames {
public:
    InstallFrames(const AnimationPictures& pictures, int width, int height);

    // Phase 4 (the download has just finished): the welcome background with the
    // product picture; the disc starts again from nothing.
    void ComposeWaiting(PixelBuffer& frame);
    // Phase 3: the fill with the finished picture 50 pixels right of the product picture's place.
    void ComposeDone(PixelBuffer& frame) const;
    // Phase 1: the ripple at `nowMs` with the disc one step nearer to `permille`'s radius.
    // Still (the user has turned animations off): no rings, the disc at its radius.
    void ComposeRipple(PixelBuffer& frame, uint32_t nowMs, uint32_t permille, bool still = false);

    int DiscRadius() const { return discRadius_; }

private:
    AnimationPictures pictures_;
    int width_;
    int height_;
    RippleCanvas canvas_;
    RippleRings rings_;
    BandColours bands_{};
    int discRadius_ = 0;
};

// Two frame buffers between one writer (the animation thread) and one reader
// (the painter), without locks: the writer fills a buffer only while its ready
// flag is clear and then sets it; the reader draws a buffer only while its flag
// is set and then clears it; both go round the two buffers in turn.
class FrameExchange {
public:
    FrameExchange(int width, int height);

    // Writer: the buffer to fill next, or null while the reader still holds it.
    PixelBuffer* Free();
    void Publish();
    // Reader: the next ready frame, or null; Consume hands it back.
    const PixelBuffer* Ready();
    void Consume();

private:
    PixelBuffer buffers_[2];
    std::atomic<int> ready_[2];
    int write_ = 0;  // writer's own
    int read_ = 0;   // reader's own
};

// What the animation thread needs of the window and the controller.
struct AnimationHooks {
    std::function<ProgressSnapshot()> progress;
    std::function<bool()> closing;
    // Shows the progress page again (hiding the close button now that the
    // download has finished), but only while the page is still the progress page.
    std::function<void()> showProgressPage;
    std::function<uint32_t()> now;
    // True while the user wants still pictures instead of movement (may be empty: never).
    std::function<bool()> still;
};

// The animation thread: started once per process with the first installation
// attempt, it makes frames while the progress page shows a finished download
// and idles otherwise (the failure page, "Try Again", a new download), until
// the window closes or Stop is called.
class AnimationWorker {
public:
    // Pauses a round asks for (milliseconds).
    static constexpr uint32_t kWaitingMs = 300;   // after the waiting frame
    static constexpr uint32_t kIdleMs = 20;       // between looks at the page while there is nothing to draw
    static constexpr uint32_t kBufferPollMs = 1;  // while the painter still holds both frames
    static constexpr uint32_t kStillFrameMs = 250;  // between still frames

    AnimationWorker(InstallFrames& frames, FrameExchange& exchange, AnimationHooks hooks);
    ~AnimationWorker();
    AnimationWorker(const AnimationWorker&) = delete;
    AnimationWorker& operator=(const AnimationWorker&) = delete;

    // Starts the thread once; false when it cannot be started.
    bool Start();
    // Ends the thread and waits for it.
    void Stop();
    bool Running() const { return thread_.Running(); }

    // One round of the thread: at most one frame made and published; the pause
    // before the next round, or PeriodicThread::kEnd once the window closes.
    uint32_t Round();

private:
    InstallFrames& frames_;
    FrameExchange& exchange_;
    AnimationHooks hooks_;
    PeriodicThread thread_;
};

}  // namespace lm
