// The simulator's pure rules: request parsing, range resolution, and the
// pacing decisions, driven by a simulated clock instead of sleeping.
#include <gtest/gtest.h>

#include "Http.h"
#include "Throttle.h"

namespace lm::sim {
namespace {

using namespace std::chrono_literals;

// The head is passed without its closing blank line. Header names match in any case, values lose
// their surrounding spaces, and the query is cut from the path.
TEST(SimHttp, ParsesRequestHeads) {
    HttpRequest r;
    ASSERT_TRUE(
        ParseRequestHead("GET /download/a/b.exe?x=1 HTTP/1.1\r\nHost: h\r\nrange:  bytes=0-9 \r\n"
                         "Connection: Close",
                         r));
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/download/a/b.exe");
    EXPECT_EQ(r.range, "bytes=0-9");
    EXPECT_FALSE(r.keepAlive);

    // HTTP/1.0 closes by default and stays open only on request. The same object is parsed into
    // again, so this also checks that the range of the first request does not linger.
    ASSERT_TRUE(ParseRequestHead("HEAD / HTTP/1.0\r\nConnection: keep-alive", r));
    EXPECT_TRUE(r.keepAlive);
    EXPECT_FALSE(r.range.has_value());
    ASSERT_TRUE(ParseRequestHead("HEAD / HTTP/1.0", r));
    EXPECT_FALSE(r.keepAlive);

    // The last two fail on the target: one is empty, the other does not start with a slash.
    for (const char* bad : {"", "GET", "GET /", "GET / HTTP/2", "GET  HTTP/1.1", "GET x HTTP/1.1"}) {
        EXPECT_FALSE(ParseRequestHead(bad, r)) << bad;
    }
}

TEST(SimHttp, ResolvesSingleRanges) {
    struct Case {
        const char* header;  // nullptr: no header
        RangeKind kind;
        int64_t first;
        int64_t last;
    };
    const int64_t size = 1000;
    // With 1000 bytes the last valid offset is 999. An end beyond it is clamped, so 990-5000
    // becomes 990-999, and a suffix counts from the end, so -10 starts at 1000 - 10 = 990. A start
    // at 1000 or an empty suffix cannot be satisfied. Reversed, multiple, malformed or overflowing
    // ranges are ignored and the whole file is served.
    const Case cases[] = {
        {nullptr, RangeKind::Whole, 0, 999},
        {"bytes=0-99", RangeKind::Partial, 0, 99},
        {"bytes=990-", RangeKind::Partial, 990, 999},
        {"bytes=990-5000", RangeKind::Partial, 990, 999},
        {"bytes=-10", RangeKind::Partial, 990, 999},
        {"bytes=-5000", RangeKind::Partial, 0, 999},
        {"bytes=999-999", RangeKind::Partial, 999, 999},
        {"bytes=1000-", RangeKind::Unsatisfiable, 0, -1},
        {"bytes=-0", RangeKind::Unsatisfiable, 0, -1},
        {"bytes=5-4", RangeKind::Whole, 0, 999},
        {"bytes=0-1,5-6", RangeKind::Whole, 0, 999},
        {"items=0-1", RangeKind::Whole, 0, 999},
        {"bytes=a-b", RangeKind::Whole, 0, 999},
        {"bytes=99999999999999999999-", RangeKind::Whole, 0, 999},
    };
    for (const Case& c : cases) {
        auto header = c.header ? std::optional<std::string>(c.header) : std::nullopt;
        ResolvedRange r = ResolveRange(header, size);
        EXPECT_EQ(r.kind, c.kind) << (c.header ? c.header : "none");
        // An unsatisfiable range has no meaningful bounds, so the 0 and -1 in the table are not
        // compared.
        if (r.kind != RangeKind::Unsatisfiable) {
            EXPECT_EQ(r.first, c.first) << (c.header ? c.header : "none");
            EXPECT_EQ(r.last, c.last) << (c.header ? c.header : "none");
        }
    }
    EXPECT_EQ(RangeForLog(std::string("bytes=0-1048575")), "0-1048575");
    EXPECT_FALSE(RangeForLog(std::nullopt).has_value());
}

// Runs connections that always want more for `seconds` of simulated time in
// 1 ms steps and returns the bytes each sent within that time.
std::vector<int64_t> Drain(MirrorThrottle& mirror, std::vector<Pacer>& conns, Clock::time_point start,
                           double seconds) {
    std::vector<int64_t> got(conns.size(), 0);
    // Holds the time at which each connection may ask again; until then it is skipped, as a
    // sleeping sender would be.
    std::vector<Clock::time_point> wake(conns.size(), start);
    auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (auto now = start; now < end; now += 1ms) {
        for (size_t i = 0; i < conns.size(); ++i) {
            if (now < wake[i]) {
                continue;
            }
            Grant g = mirror.Reserve(conns[i], 4 << 20, now);
            // A grant whose send time lies at or past the end is left out, since those bytes would
            // not go out within the measured time.
            if (g.bytes > 0 && g.sendAt < end) {
                got[i] += g.bytes;
            }
            // A stall without end parks the connection at the largest time point, which the loop
            // never reaches.
            wake[i] = g.forever ? Clock::time_point::max() : g.sendAt;
        }
    }
    return got;
}

TEST(SimThrottle, CapsHoldWithinTwoPercentOverTenSeconds) {
    const int64_t mib = 1 << 20;
    auto t0 = Clock::time_point{} + 1h;
    {
        MirrorConfig config;
        config.bandwidthBps = mib;
        MirrorThrottle mirror(config, t0);
        // Rate 0 gives the connections no cap of their own, so only the mirror's limit of 1 MiB/s
        // holds. In 10 s that makes 10485760 bytes, give or take 209715, and each of the three
        // must get about a third.
        std::vector<Pacer> conns(3, Pacer(0, t0));
        auto got = Drain(mirror, conns, t0, 10);
        int64_t total = got[0] + got[1] + got[2];
        EXPECT_NEAR(static_cast<double>(total), 10.0 * mib, 0.02 * 10 * mib);
        for (int64_t g : got) {
            EXPECT_NEAR(static_cast<double>(g), total / 3.0, 0.05 * total);  // served in turn
        }
    }
    {
        MirrorConfig config;  // per-connection cap only
        MirrorThrottle mirror(config, t0);
        // Here each connection has its own 512 KiB/s, so each must reach 5 MiB in 10 s, however
        // much the other sends.
        std::vector<Pacer> conns(2, Pacer(mib / 2, t0));
        auto got = Drain(mirror, conns, t0, 10);
        for (int64_t g : got) {
            EXPECT_NEAR(static_cast<double>(g), 5.0 * mib, 0.02 * 5 * mib);
        }
    }
}

// Both connections count towards one total: 600 + 400 reaches the stall threshold of 1000. The
// pause runs 2 s from that moment, not from the next request. Then 600 more makes 1600, past the
// failure threshold of 1500, and giving back 300 leaves 1300, below it again.
TEST(SimThrottle, StallAndFailureFollowTheMirrorTotal) {
    auto t0 = Clock::time_point{} + 1h;
    MirrorConfig config;
    config.stallAfterBytes = 1000;
    config.stallSeconds = 2;
    config.failStatus = 404;
    config.failAfterBytes = 1500;
    MirrorThrottle mirror(config, t0);
    Pacer a(0, t0);
    Pacer b(0, t0);

    EXPECT_EQ(mirror.Reserve(a, 600, t0).bytes, 600);
    EXPECT_EQ(mirror.Reserve(b, 600, t0).bytes, 400);  // stops exactly at the threshold
    Grant paused = mirror.Reserve(a, 600, t0 + 1s);
    EXPECT_EQ(paused.bytes, 0);
    EXPECT_EQ(paused.sendAt, t0 + 2s);
    EXPECT_FALSE(mirror.Failing());
    EXPECT_EQ(mirror.Reserve(a, 600, t0 + 2s).bytes, 600);
    EXPECT_TRUE(mirror.Failing());
    mirror.Unreserve(300);  // bytes that never left count for nothing
    EXPECT_FALSE(mirror.Failing());

    // A negative duration means the stall never ends. A new throttle is built for it, with its
    // total back at zero, so a request for 5000 is again cut to 1000.
    config.stallSeconds = -1;
    MirrorThrottle forever(config, t0);
    EXPECT_EQ(forever.Reserve(a, 5000, t0).bytes, 1000);
    EXPECT_TRUE(forever.Reserve(a, 1, t0 + 1h).forever);
}

}  // namespace
}  // namespace lm::sim
