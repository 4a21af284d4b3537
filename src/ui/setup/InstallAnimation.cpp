/*
 * Makes the animation's frames on a worker thread and passes them to the painter.
 * AnimationWorker::Round reads the progress, asks FrameExchange for a free buffer, lets
 * InstallFrames compose the picture for the phase and publishes it. The painter takes frames with
 * Ready and returns them with Consume. The disc radius and the rings carry over from frame to
 * frame inside InstallFrames, which has no lock, so composing belongs to one thread at a time.
 */
#include "ui/setup/InstallAnimation.h"

#include <utility>

#include "controller/SetupIds.h"
#include "ui/setup/ProgressRing.h"

namespace lm {

namespace {

constexpr int kDoneShiftX = 50;  // the finished picture sits this far right of the product picture

}  // namespace

// ---------------------------------------------------------------- frames

InstallFrames::InstallFrames(const AnimationPictures& pictures, int width, int height)
    : pictures_(pictures), width_(width), height_(height), canvas_(width, height) {}

void InstallFrames::ComposeWaiting(PixelBuffer& frame) {
    if (frame.Width() != width_ || frame.Height() != height_)
        frame = PixelBuffer(width_, height_);
    frame.Fill(0xFFFFFF);
    if (pictures_.welcome)
        frame.Blit(*pictures_.welcome, 0, 0);
    if (pictures_.product)
        frame.Blit(*pictures_.product, kPictureX, kPictureY);
    // Clearing both here makes the next ripple grow from radius 0, also on a second installation
    // attempt.
    discRadius_ = 0;
    rings_.Clear();
}

void InstallFrames::ComposeDone(PixelBuffer& frame) const {
    if (frame.Width() != width_ || frame.Height() != height_)
        frame = PixelBuffer(width_, height_);
    frame.Fill(kAnimationKey);
    if (pictures_.installed)
        frame.BlitKeyed(*pictures_.installed, kPictureX + kDoneShiftX, kPictureY, kAnimationKey);
}

void InstallFrames::ComposeRipple(PixelBuffer& frame, uint32_t nowMs, uint32_t permille, bool still) {
    if (still) {
        // With the rings dropped and the disc put straight at its target, movement that is
        // switched on again later starts without old rings and without a jump of the disc.
        rings_.Clear();
        MakeBandColours({}, bands_);
        discRadius_ = DiscTarget(permille);
    } else {
        rings_.Advance(nowMs);
        MakeBandColours(rings_.Live(nowMs), bands_);
        discRadius_ = NextDiscRadius(discRadius_, DiscTarget(permille));
    }
    // An empty buffer stands in for a missing picture, since Compose takes references and cannot
    // be given null.
    static const PixelBuffer kNone;
    canvas_.Compose(frame, bands_, discRadius_, pictures_.finish ? *pictures_.finish : kNone,
                    pictures_.plain ? *pictures_.plain : kNone);
}

// ---------------------------------------------------------------- the exchange

FrameExchange::FrameExchange(int width, int height) : ready_{{0}, {0}} {
    buffers_[0] = PixelBuffer(width, height);
    buffers_[1] = PixelBuffer(width, height);
}

PixelBuffer* FrameExchange::Free() {
    // The acquire pairs with the release in Consume: once the flag reads 0, the painter's reading
    // of this buffer is over and it may be overwritten.
    return ready_[write_].load(std::memory_order_acquire) == 0 ? &buffers_[write_] : nullptr;
}

void FrameExchange::Publish() {
    // The release makes the finished pixels visible to the reader that sees the flag set. Call
    // this only after Free gave a buffer and it has been filled; write_ then goes 0, 1, 0, the
    // same order in which read_ follows.
    ready_[write_].store(1, std::memory_order_release);
    write_ ^= 1;
}

const PixelBuffer* FrameExchange::Ready() {
    return ready_[read_].load(std::memory_order_acquire) != 0 ? &buffers_[read_] : nullptr;
}

void FrameExchange::Consume() {
    ready_[read_].store(0, std::memory_order_release);
    read_ ^= 1;
}

// ---------------------------------------------------------------- the thread

AnimationWorker::AnimationWorker(InstallFrames& frames, FrameExchange& exchange, AnimationHooks hooks)
    : frames_(frames), exchange_(exchange), hooks_(std::move(hooks)) {}

AnimationWorker::~AnimationWorker() {
    // The thread runs Round on this object, so it has to end before the members are destroyed.
    Stop();
}

bool AnimationWorker::Start() {
    return thread_.Start([this] { return Round(); });
}

void AnimationWorker::Stop() {
    thread_.Stop();
}

uint32_t AnimationWorker::Round() {
    if (hooks_.closing())
        return PeriodicThread::kEnd;
    const ProgressSnapshot progress = hooks_.progress();
    if (progress.page != kProgressPage || !progress.downloadFinished)
        return kIdleMs;
    // Asked for before composing, because ComposeRipple moves the disc one step per call;
    // composing without a free buffer would advance the animation with no frame to show for it.
    PixelBuffer* frame = exchange_.Free();
    if (!frame)  // the painter has not drawn the last one yet
        return kBufferPollMs;
    switch (progress.phase) {
        case kPhaseDownloading:
            hooks_.showProgressPage();
            frames_.ComposeWaiting(*frame);
            exchange_.Publish();
            return kWaitingMs;
        case kPhaseDone:
            frames_.ComposeDone(*frame);
            exchange_.Publish();
            // No pause is needed: once both buffers are full, Free returns null and the rounds
            // wait kBufferPollMs apart, so the painter sets the pace.
            return 0;
        case kPhaseInstalling: {
            const bool still = hooks_.still && hooks_.still();
            frames_.ComposeRipple(*frame, hooks_.now(), progress.installPermille, still);
            exchange_.Publish();
            // A still picture changes only with the progress: no need for frames at the painter's pace.
            return still ? kStillFrameMs : 0;
        }
        default:
            return kIdleMs;
    }
}

}  // namespace lm
