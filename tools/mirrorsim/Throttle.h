// Pacing of body bytes for one mirror: the shared and per-connection caps,
// the mirror-wide stall and the switch to failing answers. Every decision
// takes the current time as an argument, so it is tested without sleeping;
// the server sends what a grant allows at the time the grant names.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

#include "FarmConfig.h"

namespace lm::sim {

using Clock = std::chrono::steady_clock;

// A rate cap as a schedule: every grant books the link for bytes / rate
// seconds after the previous booking ends, so connections sharing a cap are
// served in the order they asked, in chunks of 20 ms worth of bytes. Idle
// time earns at most 50 ms of credit. Rate 0 means unlimited.
class Pacer {
public:
    Pacer(int64_t bytesPerSecond, Clock::time_point now);

    bool Limited() const { return rate_ > 0; }
    // Bytes of one grant (a large number when unlimited).
    int64_t Chunk() const;
    // The earliest start of a new booking (may lie up to 50 ms in the past).
    Clock::time_point Earliest(Clock::time_point now) const;
    // Books `bytes` starting at `start`.
    void Book(int64_t bytes, Clock::time_point start);

private:
    double rate_;
    Clock::time_point nextFree_;
};

// The answer to a request for body bytes: send `bytes` at `sendAt`; or, with
// bytes == 0, ask again at `sendAt`, or never (`forever`: stalled for good).
struct Grant {
    int64_t bytes = 0;
    Clock::time_point sendAt{};
    bool forever = false;
};

// Mirror-wide state shared by all its connections; thread-safe.
class MirrorThrottle {
public:
    MirrorThrottle(const MirrorConfig& config, Clock::time_point now);

    // Up to `want` body bytes for a connection whose own cap is `conn`.
    Grant Reserve(Pacer& conn, int64_t want, Clock::time_point now);
    // Gives back bytes that were granted but could not be sent.
    void Unreserve(int64_t n);
    // True when new requests must get the configured failure status.
    bool Failing() const;

private:
    void StartStall(Clock::time_point at);

    const MirrorConfig& config_;
    mutable std::mutex mutex_;
    Pacer pacer_;
    int64_t granted_ = 0;  // body bytes handed out to all connections
    bool stallStarted_ = false;
    Clock::time_point stallEnd_{};
};

}  // namespace lm::sim
