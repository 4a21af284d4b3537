// The statistics outcome of a download run, from the engine's facts.
#include <gtest/gtest.h>

#include "controller/DownloadFacts.h"

namespace lm {
namespace {

// Builds a mirror with the facts a usable one would have. The host is the part that matters most,
// since traffic and switch records refer to mirrors by it.
UrlCfg Mirror(const std::string& host) {
    UrlCfg mirror;
    mirror.url = "http://" + host + "/download/x.exe";
    mirror.host = host;
    mirror.valid = true;
    mirror.pingOk = true;
    mirror.pingMs = 12;
    mirror.notFull = true;
    mirror.configSize = 4096;
    mirror.webSize = 4096;
    return mirror;
}

TEST(DownloadFactsTest, UsedMirrorsGetTheirKilobytesAndSwitchReasons) {
    EngineFacts facts;
    // The last entry is left at its defaults to show that the full list is passed on without
    // dropping blank mirrors.
    facts.allMirrors = {Mirror("a"), Mirror("b"), Mirror("c"), UrlCfg()};
    facts.usedMirrors = {Mirror("a"), Mirror("b")};
    facts.hostKb = {{"b", 70}, {"a", 30}, {"a", 99}};                     // the first record of a host counts
    facts.switches = {{"a", 1}, {"a", 0}, {"a", 1}, {"c", 2}, {"a", 7}};  // "c" was not used; 7 has no name
    facts.cdnKb = 12.9;
    facts.finished = false;
    facts.errorCode = 16;
    facts.errorName = "DispatchFailError";
    facts.failedTransferCode = 28;
    facts.failedUrl = "http://a/download/x.exe";
    facts.repairUrl = "http://b/download/x.exe";

    const DownloadOutcome outcome = BuildDownloadOutcome(facts);
    ASSERT_EQ(outcome.allMirrors.size(), 4u);
    EXPECT_EQ(outcome.allMirrors[0].host, "a");
    EXPECT_EQ(outcome.allMirrors[0].configSize, 4096);
    EXPECT_EQ(outcome.allMirrors[0].downloadedKb, 0);  // all mirrors carry no used-only facts
    ASSERT_EQ(outcome.usedMirrors.size(), 2u);
    EXPECT_EQ(outcome.usedMirrors[0].downloadedKb, 30);
    // The records for "a" are 1, 0, 1 and 7: the first two give timeOut and repair in that order,
    // the repeated 1 is not listed again and 7 adds nothing. Each name is followed by a comma, the
    // last one too.
    EXPECT_EQ(outcome.usedMirrors[0].switchReason, "timeOut,repair,");
    // Records are matched by host, not by position: "b" comes first in the traffic list but second
    // among the used mirrors.
    EXPECT_EQ(outcome.usedMirrors[1].downloadedKb, 70);
    EXPECT_EQ(outcome.usedMirrors[1].switchReason, "");
    EXPECT_TRUE(outcome.repairUseCdn);
    EXPECT_TRUE(outcome.timeoutUseCdn);
    EXPECT_FALSE(outcome.failUseCdn);  // only mirror "c", which was not used, failed over
    EXPECT_FALSE(outcome.successUseCdn);
    EXPECT_DOUBLE_EQ(outcome.cdnKb, 12.9);
    EXPECT_FALSE(outcome.downloadOk);
    EXPECT_EQ(outcome.errorCode, 16);
    EXPECT_EQ(outcome.errorText, "DispatchFailError");
    EXPECT_EQ(outcome.curlError, 28);
    EXPECT_EQ(outcome.lastFailLink, facts.failedUrl);
    EXPECT_EQ(outcome.repairLink, facts.repairUrl);
}

TEST(DownloadFactsTest, ReasonNames) {
    EXPECT_STREQ(CdnSwitchReasonName(0), "repair");
    EXPECT_STREQ(CdnSwitchReasonName(1), "timeOut");
    EXPECT_STREQ(CdnSwitchReasonName(2), "fail");
    EXPECT_STREQ(CdnSwitchReasonName(3), "success_new");
    // A code past the last named one yields an empty string, not a null pointer.
    EXPECT_STREQ(CdnSwitchReasonName(4), "");
}

}  // namespace
}  // namespace lm
