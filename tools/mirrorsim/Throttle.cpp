#include "Throttle.h"

#include <algorithm>
#include <limits>

namespace lm::sim {

TokenBucket::TokenBucket(int64_t bytesPerSecond, Clock::time_point now)
    : rate_(static_cast<double>(bytesPerSecond)),
      capacity_(std::max(1.0, rate_ / 20.0)),
      tokens_(capacity_),
      last_(now) {}

int64_t TokenBucket::Available(Clock::time_point now) {
    if (rate_ <= 0) {
        return std::numeric_limits<int64_t>::max();
    }
    if (now > last_) {
        tokens_ = std::min(capacity_, tokens_ + rate_ * std::chrono::duration<double>(now - last_).count());
        last_ = now;
    }
    return static_cast<int64_t>(tokens_);
}

void TokenBucket::Take(int64_t n) {
    if (rate_ > 0) {
        tokens_ -= static_cast<double>(n);
    }
}

int64_t TokenBucket::MinChunk() const {
    return rate_ <= 0 ? 1 : std::max<int64_t>(1, static_cast<int64_t>(capacity_ / 4));
}

Clock::time_point TokenBucket::ReadyAt(int64_t n, Clock::time_point now) const {
    double missing = static_cast<double>(n) - tokens_;
    if (rate_ <= 0 || missing <= 0) {
        return now;
    }
    auto wait = std::chrono::duration<double>(missing / rate_);
    return now + std::chrono::duration_cast<Clock::duration>(wait) + std::chrono::microseconds(100);
}

MirrorThrottle::MirrorThrottle(const MirrorConfig& config, Clock::time_point now)
    : config_(config), bucket_(config.bandwidthBps, now) {}

Grant MirrorThrottle::Reserve(TokenBucket& conn, int64_t want, Clock::time_point now) {
    std::lock_guard<std::mutex> lock(mutex_);
    Grant grant;
    if (config_.stallAfterBytes >= 0 && !stallStarted_ && granted_ >= config_.stallAfterBytes) {
        StartStall(now);
    }
    if (stallStarted_) {
        if (config_.stallSeconds < 0) {
            grant.forever = true;
            return grant;
        }
        if (now < stallEnd_) {
            grant.retryAt = stallEnd_;
            return grant;
        }
    }
    int64_t limit = want;
    if (config_.stallAfterBytes >= 0 && !stallStarted_) {
        limit = std::min(limit, config_.stallAfterBytes - granted_);
    }
    int64_t mirrorTokens = bucket_.Available(now);
    int64_t connTokens = conn.Available(now);
    int64_t needMirror = std::min(limit, bucket_.MinChunk());
    int64_t needConn = std::min(limit, conn.MinChunk());
    if (mirrorTokens < needMirror || connTokens < needConn) {
        grant.retryAt = std::max(bucket_.ReadyAt(needMirror, now), conn.ReadyAt(needConn, now));
        return grant;
    }
    grant.bytes = std::min({limit, mirrorTokens, connTokens});
    bucket_.Take(grant.bytes);
    conn.Take(grant.bytes);
    granted_ += grant.bytes;
    if (config_.stallAfterBytes >= 0 && !stallStarted_ && granted_ >= config_.stallAfterBytes) {
        StartStall(now);
    }
    return grant;
}

void MirrorThrottle::StartStall(Clock::time_point now) {
    stallStarted_ = true;
    auto length = std::chrono::duration<double>(std::max(0.0, config_.stallSeconds));
    stallEnd_ = now + std::chrono::duration_cast<Clock::duration>(length);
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
