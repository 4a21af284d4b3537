/*
 * Checks how download mirrors are recognised, chosen and reported. The rule tests feed URLs and
 * flag bodies straight to small functions. The selection tests fill a FakeProber's tables, pass it
 * with a manifest record to SelectMirrors, and read which URLs ended in used, what was noted for
 * each slot in all, and whether a CDN was kept. The tally test joins mirrors with traffic and
 * switch records.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "BuildSettings.h"
#include "download/MirrorRules.h"
#include "download/MirrorSelection.h"
#include "download/MirrorTally.h"

namespace lm {
namespace {

// The host runs from the scheme to the first "/download/" after it and keeps its port. A URL
// lacking either part, or with them in the wrong order, gives an empty string.
TEST(MirrorRulesTest, ExtractHost) {
    const struct {
        const char* url;
        const char* host;
    } cases[] = {
        {"http://10.1.2.3/download/x.exe", "10.1.2.3"},
        {"https://mirror.example:8443/download/a/b.exe", "mirror.example:8443"},
        {"http://h/files/x.exe", ""},    // no "/download/"
        {"ftp://h/download/x.exe", ""},  // no http(s) scheme
        {"/download/http://h", ""},      // "/download/" before the scheme
        {"https://a/download/http://b/download/", "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractHost(c.url), c.host) << c.url;
    // HttpHostForLog answers for plain http only, unlike ExtractHost.
    EXPECT_EQ(HttpHostForLog("https://a/download/x"), "");
    EXPECT_EQ(HttpHostForLog("http://a/download/x"), "a");
}

// What a ping resolves: the host alone, without a port or user info.
TEST(MirrorRulesTest, CdnMarkersAndFlagBodies) {
    EXPECT_TRUE(IsCdnUrl(std::string("http://") + LUMETRA_CDN_MARKER_PROVIDER + ":8080/download/x"));
    EXPECT_TRUE(IsCdnUrl(std::string("https://a") + LUMETRA_CDN_MARKER_CLOUD + "/download/x"));
    EXPECT_TRUE(IsCdnUrl(std::string("https://") + LUMETRA_CDN_MARKER_DOWNLOAD + "/download/x"));
    EXPECT_TRUE(IsCdnUrl("https://dl.other.example/download/x"));
    EXPECT_FALSE(IsCdnUrl("https://mirror.example/download/x"));
    EXPECT_TRUE(IsCdnUrl(CdnDomainLabel()));  // GetHostDownloadedKb relies on it

    // A lone "1" is not enough: the 1 needs something after it, as in "1\n" or "10".
    EXPECT_TRUE(IsNotFullFlagBody("1\n"));
    EXPECT_TRUE(IsNotFullFlagBody("10"));
    EXPECT_FALSE(IsNotFullFlagBody("1"));
    EXPECT_FALSE(IsNotFullFlagBody("0\n"));
    EXPECT_FALSE(IsNotFullFlagBody("error"));
    EXPECT_FALSE(IsNotFullFlagBody(""));
}

const uint32_t kSize = 5000;
const std::string kCdn = std::string("http://") + LUMETRA_CDN_MARKER_PROVIDER + ":9/download/x";

std::string Regular(int n) {
    return "http://10.0.0." + std::to_string(n) + "/download/x";
}

// Answers from tables; unknown URLs are unreachable and sizeless.
class FakeProber : public IMirrorProber {
public:
    std::map<std::string, int32_t> ping;  // missing: unreachable
    std::map<std::string, uint64_t> size;
    std::map<std::string, bool> notFull;
    std::vector<std::string> pinged;

    bool Ping(const std::string& url, int32_t* ms) override {
        // Recorded before the lookup, so failed pings are listed too and an empty list proves that
        // nothing was tried.
        pinged.push_back(url);
        auto found = ping.find(url);
        if (found == ping.end())
            return false;
        *ms = found->second;
        return true;
    }
    uint64_t FileLength(const std::string& url) override {
        auto found = size.find(url);
        // UINT64_MAX matches no size used here, so an unknown URL fails the size check.
        return found == size.end() ? UINT64_MAX : found->second;
    }
    // operator[] adds false for an unknown URL, so a mirror counts as full unless a test says
    // otherwise.
    bool NotFull(const std::string& url) override { return notFull[url]; }
};

DownloadConfig Config(const std::vector<std::string>& urls) {
    DownloadConfig config;
    config.size = kSize;
    for (size_t i = 0; i < urls.size(); ++i) {
        config.urls[i].url = urls[i];
        config.urls[i].valid = true;
    }
    return config;
}

void Good(FakeProber& prober, const std::string& url, int32_t ms) {
    prober.ping[url] = ms;
    prober.size[url] = kSize;
    prober.notFull[url] = true;
}

std::vector<std::string> Urls(const std::vector<UrlCfg>& list) {
    std::vector<std::string> urls;
    for (const auto& slot : list)
        urls.push_back(slot.url);
    return urls;
}

TEST(MirrorSelectionTest, EightGoodOfNineUseTheFiveFastestWithoutCdn) {
    FakeProber prober;
    std::vector<std::string> urls;
    // Regular(i + 1) gets pings[i]. Sorted, the fastest are 10, 20, 30, 35 and 40 ms for mirrors
    // 2, 5, 3, 8 and 1; those at 50, 60 and 70 are left out.
    const int32_t pings[] = {40, 10, 30, 70, 20, 60, 50, 35};
    for (int i = 0; i < 8; ++i) {
        urls.push_back(Regular(i + 1));
        Good(prober, urls.back(), pings[i]);
    }
    urls.push_back(kCdn);
    // The CDN has no ping or flag entry and still qualifies on its size alone.
    prober.size[kCdn] = kSize;
    MirrorSelection selection;
    ASSERT_EQ(SelectMirrors(Config(urls), prober, &selection), S_OK);
    EXPECT_EQ(Urls(selection.used),
              (std::vector<std::string>{Regular(2), Regular(5), Regular(3), Regular(8), Regular(1)}));
    EXPECT_EQ(selection.threadsPerUrl, 2);
    EXPECT_TRUE(selection.cdn.valid);  // kept in reserve
    ASSERT_EQ(selection.all.size(), kUrlSlots);
    EXPECT_EQ(selection.all[8].host, CdnDomainLabel());
    EXPECT_EQ(selection.all[8].webSize, kSize);
    EXPECT_EQ(selection.all[0].host, "10.0.0.1");
    EXPECT_EQ(selection.all[0].pingMs, 40);
    EXPECT_TRUE(selection.all[0].pingOk && selection.all[0].notFull && selection.all[0].valid);
    EXPECT_FALSE(selection.all[9].valid);
    for (const auto& url : prober.pinged)
        EXPECT_NE(url, kCdn);  // the CDN is never pinged
}

TEST(MirrorSelectionTest, FailedChecksLeaveMirrorsOutAndTheCdnJoinsBelowThree) {
    FakeProber prober;
    Good(prober, Regular(1), 5);
    Good(prober, Regular(2), 5);
    // Mirrors 3 and 4 have the shortest pings, so only the size check and the full flag can keep
    // them out.
    prober.ping[Regular(3)] = 1;  // wrong size
    prober.size[Regular(3)] = kSize + 1;
    Good(prober, Regular(4), 1);  // full
    prober.notFull[Regular(4)] = false;
    // Regular(5): unreachable
    prober.size[kCdn] = kSize;
    MirrorSelection selection;
    ASSERT_EQ(SelectMirrors(Config({Regular(1), Regular(2), Regular(3), Regular(4), Regular(5), kCdn}),
                            prober, &selection),
              S_OK);
    // Two regular mirrors passed, one short of three, so the CDN is appended after them.
    EXPECT_EQ(Urls(selection.used), (std::vector<std::string>{Regular(1), Regular(2), kCdn}));
    EXPECT_EQ(selection.threadsPerUrl, 2);
    EXPECT_FALSE(selection.all[2].valid);
    EXPECT_EQ(selection.all[2].webSize, kSize + 1u);
    // valid covers the ping and the size but not the flag: a full mirror stays valid and is still
    // not used.
    EXPECT_TRUE(selection.all[3].valid);
    EXPECT_FALSE(selection.all[3].notFull);
    EXPECT_FALSE(selection.all[4].pingOk);
    EXPECT_FALSE(selection.all[4].valid);
}

TEST(MirrorSelectionTest, CdnAloneGetsFiveTransfersAndNothingFails) {
    FakeProber prober;
    prober.size[kCdn] = kSize;
    MirrorSelection selection;
    ASSERT_EQ(SelectMirrors(Config({Regular(1), kCdn}), prober, &selection), S_OK);
    EXPECT_EQ(Urls(selection.used), (std::vector<std::string>{kCdn}));
    EXPECT_EQ(selection.threadsPerUrl, 5);

    // selection still holds the CDN from the call above, so the checks below also show that a
    // failed call clears used and cdn.
    prober.size[kCdn] = kSize - 1;  // a CDN with the wrong size is no reserve
    EXPECT_EQ(SelectMirrors(Config({Regular(1), kCdn}), prober, &selection), E_FAIL);
    EXPECT_TRUE(selection.used.empty());
    EXPECT_FALSE(selection.cdn.valid);
}

TEST(MirrorSelectionTest, EqualPingsKeepManifestOrderAndACancelSkipsTheRest) {
    FakeProber prober;
    // A 0 ms ping is a real answer, and with all four equal only manifest order can decide.
    for (int i = 1; i <= 4; ++i)
        Good(prober, Regular(i), 0);
    MirrorSelection selection;
    ASSERT_EQ(SelectMirrors(Config({Regular(3), Regular(1), Regular(4), Regular(2)}), prober, &selection),
              S_OK);
    EXPECT_EQ(Urls(selection.used),
              (std::vector<std::string>{Regular(3), Regular(1), Regular(4), Regular(2)}));

    struct StoppedProber : FakeProber {
        bool Cancelled() const override { return true; }
    } cancelled;
    // The empty tables alone would also give E_FAIL; it is the empty pinged list that shows the
    // cancel took effect before the first ping.
    EXPECT_EQ(SelectMirrors(Config({Regular(1)}), cancelled, &selection), E_FAIL);
    EXPECT_TRUE(cancelled.pinged.empty());
}

// The tally both the report and lumetra-fetch read: a mirror's kilobytes from
// the first record of its host, its CDN switches in order, "used" by URL.
TEST(MirrorTallyTest, JoinsTheHostRecordsAndSwitchesOntoEachMirror) {
    UrlCfg a;
    a.url = "http://a.example/f";
    a.host = "a.example";
    UrlCfg b;
    b.url = "http://b.example/f";
    b.host = "b.example";
    UrlCfg bAgain = b;
    bAgain.url = "http://b.example/other";
    // a.example appears twice and its first entry, 3, wins; 99 is neither added nor preferred. The
    // switch for c.example matches no mirror and is dropped.
    const std::vector<DomainDownloadSize> kb = {{"b.example", 7}, {"a.example", 3}, {"a.example", 99}};
    const std::vector<CdnSwitchRecord> switches = {{"a.example", 1}, {"c.example", 0}, {"a.example", 3}};

    const std::vector<MirrorTally> tallies = TallyMirrors({a, b, bAgain}, {b}, kb, switches);
    ASSERT_EQ(tallies.size(), 3u);
    EXPECT_FALSE(tallies[0].used);
    EXPECT_EQ(tallies[0].kilobytes, 3u);
    EXPECT_EQ(tallies[0].switchReasons, (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(tallies[1].used);
    EXPECT_EQ(tallies[1].kilobytes, 7u);
    EXPECT_TRUE(tallies[1].switchReasons.empty());
    EXPECT_FALSE(tallies[2].used);  // the same host, another URL
    // Both b mirrors report the full 7, since kilobytes are kept by host; adding up the tallies
    // would count them twice.
    EXPECT_EQ(tallies[2].kilobytes, 7u);
}

}  // namespace
}  // namespace lm
