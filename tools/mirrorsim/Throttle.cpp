/*
 * Turns byte-rate caps into send times. Reserve takes the smallest of the wanted bytes and the two
 * pacers' chunks, then books both pacers from one common start. Stalling and failing both depend
 * on one running total of granted bytes, which is read and changed under the mutex.
 */
#include "Throttle.h"

#include <algorithm>

namespace lm::sim {
namespace {

constexpr auto kCredit = std::chrono::milliseconds(50);
constexpr int64_t kUnlimitedChunk = 4 * 1024 * 1024;

}  // namespace

Pacer::Pacer(int64_t bytesPerSecond, Clock::time_point now)
    : rate_(static_cast<double>(bytesPerSecond)), nextFree_(now) {}

int64_t Pacer::Chunk() const {
    // At 1,000,000 bytes per second this gives 20,000 bytes; the floor of 1 keeps rates below 50
    // from yielding empty grants.
    return rate_ > 0 ? std::max<int64_t>(1, static_cast<int64_t>(rate_ / 50)) : kUnlimitedChunk;
}

Clock::time_point Pacer::Earliest(Clock::time_point now) const {
    return rate_ > 0 ? std::max(nextFree_, now - kCredit) : now;
}

void Pacer::Book(int64_t bytes, Clock::time_point start) {
    if (rate_ > 0) {
        auto length = std::chrono::duration<double>(static_cast<double>(bytes) / rate_);
        nextFree_ = start + std::chrono::duration_cast<Clock::duration>(length);
    }
}

MirrorThrottle::MirrorThrottle(const MirrorConfig& config, Clock::time_point now)
    : config_(config), pacer_(config.bandwidthBps, now) {}

Grant MirrorThrottle::Reserve(Pacer& conn, int64_t want, Clock::time_point now) {
    std::lock_guard<std::mutex> lock(mutex_);
    Grant grant;
    const bool stallPending = config_.stallAfterBytes >= 0 && !stallStarted_;
    // Covers a threshold of 0, which is met before any grant could start the stall.
    if (stallPending && granted_ >= config_.stallAfterBytes) {
        StartStall(now);
    }
    if (stallStarted_) {
        if (config_.stallSeconds < 0) {
            grant.forever = true;
            return grant;
        }
        if (now < stallEnd_) {
            grant.sendAt = stallEnd_;
            return grant;
        }
    }
    int64_t bytes = std::min({want, pacer_.Chunk(), conn.Chunk()});
    if (config_.stallAfterBytes >= 0 && !stallStarted_) {
        // With a stall after 100 bytes and 80 granted, at most 20 go out, so the total lands
        // exactly on the threshold.
        bytes = std::min(bytes, config_.stallAfterBytes - granted_);
    }
    // The later start wins, so the busier of the two schedules decides when both are booked.
    Clock::time_point start = std::max(pacer_.Earliest(now), conn.Earliest(now));
    pacer_.Book(bytes, start);
    conn.Book(bytes, start);
    granted_ += bytes;
    grant.bytes = bytes;
    grant.sendAt = std::max(start, now);
    if (config_.stallAfterBytes >= 0 && !stallStarted_ && granted_ >= config_.stallAfterBytes) {
        // The stall is timed from when this last grant goes out, which may be later than now.
        StartStall(grant.sendAt);
    }
    return grant;
}

void MirrorThrottle::StartStall(Clock::time_point at) {
    stallStarted_ = true;
    auto length = std::chrono::duration<double>(std::max(0.0, config_.stallSeconds));
    stallEnd_ = at + std::chrono::duration_cast<Clock::duration>(length);
}

void MirrorThrottle::Unreserve(int64_t n) {
    std::lock_guard<std::mutex> lock(mutex_);
    granted_ -= n;
}

bool MirrorThrottle::Failing() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return config_.failStatus != 0 && granted_ >= config_.failAfterBytes;
}

}  // namespace lm::sim
