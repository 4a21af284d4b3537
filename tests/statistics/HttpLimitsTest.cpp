// The bounds every request of the statistics subsystem carries: its time cut
// to a deadline, and the TLS options.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include "statistics/HttpClient.h"

namespace lm {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

TEST(HttpLimitsTest, TimeLimitsAreCutToTheDeadline) {
    struct Case {
        const char* name;
        milliseconds untilDeadline;
        PostLimits before;
        bool fits;
        long connectAtMost, totalAtMost, totalAtLeast;
    } cases[] = {
        {"far deadline: unchanged", milliseconds(3600000), {10000, 30000, {}}, true, 10000, 30000, 30000},
        {"near deadline: both cut", milliseconds(5000), {10000, 30000, {}}, true, 5000, 5000, 4000},
        {"no connect bound stays so", milliseconds(5000), {0, 30000, {}}, true, 0, 5000, 4000},
        {"no total bound gets one", milliseconds(5000), {10000, 0, {}}, true, 5000, 5000, 4000},
        {"deadline passed", milliseconds(-1), {10000, 30000, {}}, false, 10000, 30000, 30000},
    };
    for (const Case& c : cases) {
        PostLimits limits = c.before;
        EXPECT_EQ(FitPostLimits(Clock::now() + c.untilDeadline, &limits), c.fits) << c.name;
        EXPECT_LE(limits.connectTimeoutMs, c.connectAtMost) << c.name;
        EXPECT_LE(limits.totalTimeoutMs, c.totalAtMost) << c.name;
        EXPECT_GE(limits.totalTimeoutMs, c.totalAtLeast) << c.name;
        if (c.before.connectTimeoutMs == 0) {
            EXPECT_EQ(limits.connectTimeoutMs, 0) << c.name;
        }
    }
    PostLimits unbounded;
    EXPECT_TRUE(FitPostLimits(Clock::time_point::max(), &unbounded));  // no deadline at all
    EXPECT_EQ(unbounded.totalTimeoutMs, PostLimits{}.totalTimeoutMs);
}

// Schannel refuses every certificate whose revocation it cannot check (Wine's
// crypto does not check revocation, so only the option itself can be tested).
TEST(HttpLimitsTest, RevocationIsCheckedOnlyOnABestEffortBasis) {
    EXPECT_EQ(TlsOptions() & CURLSSLOPT_REVOKE_BEST_EFFORT, CURLSSLOPT_REVOKE_BEST_EFFORT);
    EXPECT_EQ(TlsOptions() & CURLSSLOPT_NO_REVOKE, 0);  // the check itself stays on
}

}  // namespace
}  // namespace lm
