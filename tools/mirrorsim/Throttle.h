// Pacing of body bytes for one mirror: the shared and per-connection token
// buckets, the mirror-wide stall and the switch to failing answers. All
// decisions take the current time as an argument, so they are tested without
// sleeping; the server only sends what a grant allows and waits otherwise.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

#include "FarmConfig.h"

namespace lm::sim {

using Clock = std::chrono::steady_clock;

// A token bucket in bytes. Rate 0 means unlimited. The bucket holds at most
// 50 ms worth of tokens, so bursts stay within the granularity of a cap.
class TokenBucket {
  public:
    TokenBucket(int64_t bytesPerSecond, Clock::time_point now);

    bool Limited() const { return rate_ > 0; }
    // Tokens available now (refills first). Unlimited buckets report INT64_MAX.
    int64_t Available(Clock::time_point now);
    void Take(int64_t n);
    // The smallest grant worth a wake-up: a quarter of the bucket.
    int64_t MinChunk() const;
    // When `n` tokens will be there (after Available was called at `now`).
    Clock::time_point ReadyAt(int64_t n, Clock::time_point now) const;

  private:
    double rate_;
    double capacity_;
    double tokens_;
    Clock::time_point last_;
};

// The answer to a request for body bytes: send `bytes` now, or (bytes == 0)
// ask again at `retryAt`; `forever` means the mirror will not send again.
struct Grant {
    int64_t bytes = 0;
    Clock::time_point retryAt{};
    bool forever = false;
};

// Mirror-wide state shared by all its connections; thread-safe.
class MirrorThrottle {
  public:
    MirrorThrottle(const MirrorConfig& config, Clock::time_point now);

    // Up to `want` body bytes for a connection whose own bucket is `conn`.
    Grant Reserve(TokenBucket& conn, int64_t want, Clock::time_point now);
    // Gives back bytes that were granted but could not be sent.
    void Unreserve(int64_t n);
    // True when new requests must get the configured failure status.
    bool Failing() const;

  private:
    void StartStall(Clock::time_point now);

    const MirrorConfig& config_;
    mutable std::mutex mutex_;
    TokenBucket bucket_;
    int64_t granted_ = 0;  // body bytes handed out to all connections
    bool stallStarted_ = false;
    Clock::time_point stallEnd_{};
};

}  // namespace lm::sim
