// The engine against mirrors that answer with the right headers but the wrong
// bytes (a stale or broken copy of the file): the first segment such a mirror
// completes fails its digest, the mirror gets no new range, its ranges move to
// the good mirrors and the run ends verified; only when every mirror sends
// wrong bytes does it end with the hash error.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "system/Log.h"

namespace lm::enginetest {
namespace {

// A copy that is off by one segment and a bit: no segment of it matches.
const json kWrongBytes = {{"content_shift", 1048576 + 4099}};
const json kFast = {{"bandwidth_bps", 8 * 1048576}};

std::atomic<int> g_banLines{0};
std::mutex g_startedLock;
std::set<int> g_startedAfterBan;  // items whose transfer began after the first ban

int CountBanLines(const char* message) {
    if (std::strstr(message, "fails its digest"))
        ++g_banLines;
    int id = 0;
    if (g_banLines > 0 && std::sscanf(message, "Download_BeginDownloadItem : id(%d)", &id) == 1) {
        std::lock_guard<std::mutex> hold(g_startedLock);
        g_startedAfterBan.insert(id);
    }
    return 0;
}

json Merged(json a, const json& b) {
    a.update(b);
    return a;
}

struct WrongBytesCase {
    const char* name;
    json bad;      // settings of the mirror on host 11, on top of the wrong bytes
    bool with503;  // host 15 answers every request 503
};

void PrintTo(const WrongBytesCase& c, std::ostream* out) {
    *out << c.name;
}

class WrongBytesTest : public EngineFaultTest, public ::testing::WithParamInterface<WrongBytesCase> {
protected:
    void SetUp() override {
        EngineFaultTest::SetUp();
        g_banLines = 0;
        {
            std::lock_guard<std::mutex> hold(g_startedLock);
            g_startedAfterBan.clear();
        }
        GetLog()->SetLineHook(&CountBanLines);
    }
};

TEST_P(WrongBytesTest, GoodMirrorsFinishTheFile) {
    const WrongBytesCase& c = GetParam();
    json mirrors = json::array(
        {Mirror(11, Merged(kWrongBytes, c.bad)), Mirror(12, kFast), Mirror(13, kFast), Mirror(14, kFast)});
    std::vector<std::string> urls = {Url(11), Url(12), Url(13), Url(14)};
    if (c.with503) {
        mirrors.push_back(Mirror(15, {{"fail_status", 503}}));
        urls.push_back(Url(15));
    }
    mirrors.push_back(Cdn(kFast));
    urls.push_back(CdnUrl());
    StartFarm(mirrors);
    Outcome outcome = RunText(test::ManifestFor(payload_, urls));
    ExpectFinished(outcome);
    EXPECT_TRUE(Saved() == payload_);
    EXPECT_EQ(g_banLines.load(), 1);
    // After the ban the bad mirror got no new work (before it, as the fastest
    // mirror, it may have been given a split), and of each of its ranges no
    // more than the bytes before its first whole segment plus one segment it
    // had under way when the ban came.
    std::lock_guard<std::mutex> hold(g_startedLock);
    int badItems = 0;
    for (const auto& [id, item] : outcome.info.items) {
        if (item.url != Url(11))
            continue;
        ++badItems;
        if (g_startedAfterBan.count(static_cast<int>(id)) != 0) {
            EXPECT_EQ(item.current, item.start) << "work for the bad mirror after its ban: " << id;
        }
        EXPECT_LT(item.current - item.start, 2 * kSegmentSize) << id;
    }
    EXPECT_GT(badItems, 0);
}

INSTANTIATE_TEST_SUITE_P(Farm, WrongBytesTest,
                         ::testing::Values(WrongBytesCase{"Uncapped", json::object(), false},
                                           WrongBytesCase{"Capped", kFast, false},
                                           WrongBytesCase{"UncappedBeside503", json::object(), true},
                                           WrongBytesCase{"CappedBeside503", kFast, true}),
                         [](const ::testing::TestParamInfo<WrongBytesCase>& info) {
                             return std::string(info.param.name);
                         });

// Every mirror and the CDN send wrong bytes: the hash error, after each was
// tried on a few ranges at most (no endless moves between banned mirrors).
TEST_F(EngineFaultTest, EveryMirrorSendingWrongBytesEndsWithCheckHashError) {
    StartFarm(json::array({Mirror(11, kWrongBytes), Mirror(12, kWrongBytes), Cdn(kWrongBytes)}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()}));
    ExpectFailed(outcome, DownloadError::CheckHashError);
    EXPECT_EQ(outcome.end.value2, kPayloadSize);
    EXPECT_FALSE(Saved() == payload_);
    size_t gets = 0;
    for (const auto& request : farm_.Requests())
        gets += IsPayloadGet(request) ? 1 : 0;
    EXPECT_LE(gets, 2u * static_cast<size_t>(outcome.info.itemCount));
}

}  // namespace
}  // namespace lm::enginetest
