// setup.exe runs without administrator rights, so raw ICMP sockets are refused
// and every mirror would look unreachable: the system's echo service
// (IcmpSendEcho) answers instead.
#include <gtest/gtest.h>

#include "download/Ping.h"

namespace lm {
namespace {

TEST(PingFallbackTest, SystemEchoServiceAnswersLoopback) {
    int32_t roundTrip = -1;
    ASSERT_TRUE(PingHostUnprivileged("127.0.0.1", kPingTimeoutMs, &roundTrip));
    EXPECT_GE(roundTrip, 0);
    EXPECT_FALSE(PingHostUnprivileged("not-an-address", kPingTimeoutMs, &roundTrip));
}

}  // namespace
}  // namespace lm
