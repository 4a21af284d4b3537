// The engine against a farm of simulated mirrors: every case must end in a
// verified file or the right error, with exactly one Finished/Failed callback.
// This file: mirror choice, moves of failed, stalled and crawling ranges,
// repairs, and the manifest sources.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "localisation/LogCapture.h"
#include "system/Log.h"

namespace lm::enginetest {
namespace {

// Mirror choice: which mirrors pass the checks, and how the run ends.
struct ChoiceCase {
    const char* name;
    std::vector<std::pair<int, json>> mirrors;  // host and its fault settings
    bool withCdn;
    json cdn;
    std::vector<int> used;  // hosts expected in use (0 = the CDN)
    int plannedItems;       // 0: the run fails in the mirror checks
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class MirrorChoiceTest : public EngineFaultTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MirrorChoiceTest, EndsAsExpected) {
    const ChoiceCase& c = GetParam();
    json mirrors = json::array();
    std::vector<int> manifestHosts;
    for (const auto& [host, extra] : c.mirrors) {
        mirrors.push_back(Mirror(host, extra));
        manifestHosts.push_back(host);
    }
    if (c.withCdn)
        mirrors.push_back(Cdn(c.cdn));
    StartFarm(mirrors);
    std::vector<std::string> urls;
    for (int host : manifestHosts)
        urls.push_back(Url(host));
    if (c.withCdn)
        urls.push_back(CdnUrl());

    Outcome outcome = RunText(test::ManifestFor(payload_, urls));
    ASSERT_EQ(outcome.all.size(), kUrlSlots);
    if (c.plannedItems == 0) {
        ExpectFailed(outcome, DownloadError::DownloadCheckUrlError);
        EXPECT_EQ(outcome.end.value1, 0u);
        EXPECT_EQ(outcome.end.value2, 0u);
        EXPECT_TRUE(outcome.used.empty());
        return;
    }
    ExpectFinished(outcome);
    EXPECT_TRUE(Saved() == payload_);
    EXPECT_EQ(outcome.error, DownloadError::NoError);
    std::set<std::string> expected;
    for (int host : c.used)
        expected.insert(host == 0 ? CdnUrl() : Url(host));
    EXPECT_EQ(UrlSet(outcome.used), expected);
    EXPECT_EQ(outcome.info.itemCount, c.plannedItems);
    uint64_t hostKb = 0;
    for (const auto& entry : outcome.hostKb)
        hostKb += entry.kilobytes;
    EXPECT_GE(hostKb + c.used.size(), kPayloadSize / 1024);  // each host's share truncated to whole KiB
}

const json kRefuse = {{"refuse", true}};

INSTANTIATE_TEST_SUITE_P(
    Farm, MirrorChoiceTest,
    ::testing::Values(ChoiceCase{"AllGood",
                                 {{11, {}}, {12, {}}, {13, {}}, {14, {}}, {15, {}}},
                                 true,
                                 {},
                                 {11, 12, 13, 14, 15},
                                 10},
                      ChoiceCase{"TwoGoodPlusCdn",
                                 {{11, {}},
                                  {12, {}},
                                  {13, kRefuse},
                                  {14, {{"size_offset", 1}}},
                                  {15, {{"flag_body", "0\n"}}},
                                  {16, {{"flag_body", "1"}}}},
                                 true,
                                 {},
                                 {11, 12, 0},
                                 6},
                      ChoiceCase{"WrongSizeAndFullLeaveOnlyTheCdn",
                                 {{11, {{"size_offset", -1}}}, {12, {{"flag_body", "full"}}}, {13, kRefuse}},
                                 true,
                                 {},
                                 {0},
                                 5},
                      ChoiceCase{"AllDown", {{11, kRefuse}, {12, kRefuse}}, true, kRefuse, {}, 0},
                      ChoiceCase{"NoCdnAndNothingGood", {{11, {{"size_offset", 5}}}}, false, {}, {}, 0}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// With six good mirrors the five fastest are used and the CDN stays in reserve.
// The mirrors are capped so that every transfer has shown a speed before the
// first one ends (a split goes to the CDN while no other mirror has).
TEST_F(EngineFaultTest, SixGoodMirrorsUseFiveAndKeepTheCdnInReserve) {
    json mirrors = json::array();
    std::vector<std::string> urls;
    for (int host = 11; host <= 16; ++host)
        mirrors.push_back(Mirror(host, {{"bandwidth_bps", 4 * 1048576}}));
    mirrors.push_back(Cdn());
    StartFarm(mirrors);
    for (int host = 11; host <= 16; ++host)
        urls.push_back(Url(host));
    urls.push_back(CdnUrl());
    Outcome outcome = RunText(test::ManifestFor(payload_, urls));
    ExpectFinished(outcome);
    EXPECT_TRUE(Saved() == payload_);
    EXPECT_EQ(outcome.used.size(), 5u);
    EXPECT_EQ(UrlSet(outcome.used).count(CdnUrl()), 0u);
    EXPECT_EQ(outcome.cdnKb, 0.0);
    EXPECT_TRUE(outcome.switches.empty());
    EXPECT_TRUE(outcome.all[6].valid);  // the CDN reported the right size
    for (const auto& request : farm_.Requests()) {
        if (request.port != 80) {
            EXPECT_EQ(request.method, "HEAD");  // the CDN was only size-probed
        }
    }
}

// One corrupt byte in segment 4, the first byte of the CDN's range 2 (segments 4
// and 5): the CDN's transfer digests segment 4 as it writes it, the CDN is
// banned, and the rest of that range from segment 4 on moves to a regular
// mirror at once; nothing is left for a repair. Paced per connection, the ban
// comes when the CDN's ranges are half done and the regular ones a tenth, so
// every split or move comes after it.
TEST_F(EngineFaultTest, CorruptByteBansTheCdnAndMovesSegmentFourToARegularMirror) {
    const int64_t offset = 4 * kSegmentSize;
    const json slow = {{"connection_bps", 512 * 1024}};
    StartFarm(json::array(
        {Mirror(11, slow), Mirror(12, slow),
         Cdn({{"corrupt", {{{"offset", offset}, {"xor", 255}}}}, {"connection_bps", 2 * 1048576}})}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()}));
    ExpectFinished(outcome);
    EXPECT_TRUE(Saved() == payload_);
    EXPECT_EQ(outcome.repairUrl, "");
    std::vector<test::SimRequest> fromFour;
    for (const auto& request : farm_.Requests()) {
        if (IsPayloadGet(request) && request.range.rfind(std::to_string(offset) + "-", 0) == 0)
            fromFour.push_back(request);
    }
    ASSERT_EQ(fromFour.size(), 2u);
    EXPECT_NE(fromFour[0].port, 80);  // the CDN first...
    EXPECT_EQ(fromFour[1].port, 80);  // ...then a regular mirror
    for (const auto& [id, item] : outcome.info.items) {
        if (item.url == CdnUrl()) {
            EXPECT_LT(id, outcome.info.itemCount) << "new work for the banned CDN";
        }
    }
}

// A mirror that answers range requests with the whole file from byte 0 would
// put those bytes at the wrong place: its transfers fail without writing a
// byte and their ranges move on, so the file completes without any repair.
TEST_F(EngineFaultTest, MirrorIgnoringRangesLosesItsRanges) {
    StartFarm(json::array({Mirror(11), Mirror(12), Cdn({{"ignore_range", true}})}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()}));
    ExpectFinished(outcome);
    EXPECT_TRUE(Saved() == payload_);
    EXPECT_EQ(outcome.repairUrl, "");
    int first = 0;
    for (const auto& [id, item] : outcome.info.items) {
        if (item.url != CdnUrl() || id >= outcome.info.itemCount)
            continue;
        ++first;  // ranges 2 and 5, neither starting at byte 0
        EXPECT_EQ(item.current, item.start) << id;
        EXPECT_EQ(item.result, 33) << id;  // CURLE_RANGE_ERROR
        EXPECT_EQ(item.state, E_Status_Replaced) << id;
    }
    EXPECT_EQ(first, 2);
}

// Mirrors that always serve segment 4 wrong never verify: CheckHashError after
// a bounded number of tries. A mirror whose transfer wrote the bad segment
// whole is banned (when all are, the run ends); a segment written in pieces is
// repaired, at most three rounds.
TEST_F(EngineFaultTest, SegmentThatNeverVerifiesEndsWithCheckHashError) {
    const json corrupt = {{"corrupt", {{{"offset", 5000000}, {"xor", 1}}}}};
    StartFarm(json::array({Mirror(11, corrupt), Mirror(12, corrupt), Cdn(corrupt)}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()}));
    ExpectFailed(outcome, DownloadError::CheckHashError);
    EXPECT_EQ(outcome.end.value2, kPayloadSize);
    // The transfers that brought segment 4 from its first byte: the first one,
    // the moves after bans (a banned transfer's range moves from the bad
    // segment's start) and the repair rounds.
    std::vector<test::SimRequest> tries;
    for (const auto& request : farm_.Requests()) {
        if (IsPayloadGet(request) && request.range.rfind(std::to_string(4 * kSegmentSize) + "-", 0) == 0)
            tries.push_back(request);
    }
    EXPECT_GE(tries.size(), 1u);
    EXPECT_LE(tries.size(), 6u);  // the first, a move per other mirror, three repair rounds at most
}

// The manifest without its last segment digest (the list one short of the file's segments).
std::string OneDigestShort(std::string manifest) {
    const size_t segments = (kPayloadSize + kSegmentSize - 1) / kSegmentSize;
    const std::string count = "<hash size=\"" + std::to_string(segments + 1) + "\">";
    const size_t at = manifest.find(count);
    const size_t line = manifest.find("<item_" + std::to_string(segments) + " value=");
    if (at == std::string::npos || line == std::string::npos) {
        ADD_FAILURE() << "not the manifest expected";
        return manifest;
    }
    manifest.replace(at, count.size(), "<hash size=\"" + std::to_string(segments) + "\">");
    const size_t from = manifest.rfind('\n', line) + 1;
    manifest.erase(from, manifest.find('\n', from) + 1 - from);
    return manifest;
}

bool SaidCountDiffers(test::LogCapture& log) {
    bool said = false;
    for (const std::string& text : log.Take())
        said = said || text.find("segment count differs from the manifest") != std::string::npos;
    return said;
}

// A segment list one digest short: the whole-file digest still verifies a good file...
TEST_F(EngineFaultTest, ManifestOneSegmentDigestShortStillVerifiesByTheWholeDigest) {
    StartFarm(json::array({Mirror(11), Mirror(12), Cdn()}));
    test::LogCapture log;
    Outcome outcome = RunText(OneDigestShort(test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()})));
    ExpectFinished(outcome);
    EXPECT_TRUE(Saved() == payload_);
    EXPECT_FALSE(SaidCountDiffers(log));
}

// ...but a bad file cannot be repaired segment by segment: the hash error, with the reason in the log.
TEST_F(EngineFaultTest, ManifestOneSegmentDigestShortEndsABadFileWithCheckHashError) {
    const json corrupt = {{"corrupt", {{{"offset", 5000000}, {"xor", 1}}}}};
    StartFarm(json::array({Mirror(11, corrupt), Mirror(12, corrupt), Cdn(corrupt)}));
    test::LogCapture log;
    Outcome outcome = RunText(OneDigestShort(test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()})));
    ExpectFailed(outcome, DownloadError::CheckHashError);
    EXPECT_TRUE(SaidCountDiffers(log));
}

// The file taken away from under the run (deleted, or a folder put in its
// place) is never reported as a verified download, whatever digests were
// taken ahead: the final check ends the run with the hash error and says why.
struct TakenAway {
    const char* name;
    bool folder;  // a folder of the same name where the file was
    const char* said;
};

void PrintTo(const TakenAway& c, std::ostream* out) {
    *out << c.name;
}

class FileTakenAwayTest : public EngineFaultTest, public ::testing::WithParamInterface<TakenAway> {};

TEST_P(FileTakenAwayTest, EndsWithTheHashError) {
    const json capped = {{"bandwidth_bps", 4 * 1048576}};
    StartFarm(json::array({Mirror(11, capped), Mirror(12, capped), Cdn(capped)}));
    const std::string manifest = test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()});
    test::LogCapture log;
    EngineRun run;
    ASSERT_EQ(run->StartWithManifestText(manifest.c_str(), manifest.size(), savePath_), S_OK);
    ASSERT_TRUE(run.WaitFor(30000, false)) << "no byte arrived";
    std::error_code error;
    ASSERT_TRUE(std::filesystem::remove(savePath_, error)) << error.message();
    if (GetParam().folder) {
        ASSERT_TRUE(std::filesystem::create_directory(savePath_, error)) << error.message();
    }
    ASSERT_TRUE(run.WaitFor(60000, true)) << "no end";
    const Outcome outcome = run.Collect();
    ExpectFailed(outcome, DownloadError::CheckHashError);
    bool said = false;
    for (const std::string& line : log.Take())
        said = said || line.find(GetParam().said) != std::string::npos;
    EXPECT_TRUE(said) << GetParam().said;
}

INSTANTIATE_TEST_SUITE_P(Ways, FileTakenAwayTest,
                         ::testing::Values(TakenAway{"Deleted", false, "the file is missing"},
                                           TakenAway{"ReplacedByAFolder", true, "the file cannot be read"}),
                         [](const ::testing::TestParamInfo<TakenAway>& info) {
                             return std::string(info.param.name);
                         });

// A manifest written with lower-case hex names the same digests: the file
// verifies as it is written, no mirror is banned and no segment fetched again.
TEST_F(EngineFaultTest, LowerCaseDigestsVerify) {
    StartFarm(json::array({Mirror(11), Mirror(12), Cdn()}));
    test::LogCapture log;
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()}, true));
    ExpectFinished(outcome);
    EXPECT_EQ(outcome.error, DownloadError::NoError);
    EXPECT_TRUE(Saved() == payload_);
    // (A split may ask for exactly one segment, so whole-segment GETs prove nothing.)
    EXPECT_EQ(outcome.repairUrl, "");
    for (const std::string& line : log.Take())
        EXPECT_EQ(line.find("fails its digest"), std::string::npos) << line;
}

TEST_F(EngineFaultTest, CompleteFileNeedsNoTransfer) {
    StartFarm(json::array({Mirror(11), Cdn()}));
    test::WriteFileText(savePath_, payload_);
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), CdnUrl()}));
    EXPECT_EQ(outcome.ends, 1);
    EXPECT_EQ(outcome.end.status, static_cast<int32_t>(DownloadStatus::Finished));
    EXPECT_EQ(outcome.end.value1, 0u);
    EXPECT_EQ(outcome.end.value2, 1u);
    EXPECT_EQ(outcome.error, DownloadError::NoNeedDownload);
    EXPECT_EQ(outcome.status, DownloadStatus::Finished);
    EXPECT_TRUE(farm_.Requests().empty());
    EXPECT_TRUE(Saved() == payload_);
}

// The stalled mirror sends half of each of its ranges, then nothing while
// keeping its connections open; the other mirrors are slow, so most of the file
// is still missing. The dispatcher moves each stalled range while its transfer
// still runs (6 s without data, 2 s rounds), before libcurl's low-speed limit
// would end it (about 10 s: its speed is averaged over 5 s, then 5 s below 1 B/s):
// the old item ends where it stood and a new one goes on from there elsewhere.
// The silent mirror is dead from then on: no split or move goes back to it,
// although its moved items keep the fast speed of their last block.
TEST_F(EngineFaultTest, MirrorStalledAtHalfIsMoved) {
    const json slow = {{"bandwidth_bps", 512 * 1024}};
    const json stalled = {
        {"bandwidth_bps", 4 * 1048576}, {"stall_after_bytes", 2 * 1048576}, {"stall_seconds", -1}};
    StartFarm(json::array({Mirror(11, stalled), Mirror(12, slow), Mirror(13, slow)}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), Url(13)}));
    ExpectFinished(outcome);
    EXPECT_TRUE(Saved() == payload_);
    int moved = 0;
    for (const auto& [id, item] : outcome.info.items) {
        if (item.url != Url(11))
            continue;
        EXPECT_LT(id, outcome.info.itemCount) << "new work for the silent mirror";
        EXPECT_EQ(item.state, E_Status_StopByDispatch) << id;
        EXPECT_EQ(item.result, 42) << id;  // CURLE_ABORTED_BY_CALLBACK: stopped while running
        EXPECT_EQ(item.end, item.current) << id;
        EXPECT_GT(item.current, item.start) << id;
        for (const auto& [otherId, other] : outcome.info.items) {
            if (otherId > id && other.start == item.current && other.url != Url(11))
                ++moved;
        }
    }
    EXPECT_EQ(moved, 2);
    size_t gets = 0;
    for (const auto& request : farm_.Requests())
        gets += IsPayloadGet(request) && request.mirror == test::BlockAddress(11) ? 1 : 0;
    EXPECT_EQ(gets, 2u);
}

// Above 90 % received the dispatcher leaves a silent transfer alone; the
// low-speed limit ends it (result 28) and the failed rest moves.
TEST_F(EngineFaultTest, MirrorStalledNearTheEndIsLeftToTheLowSpeedLimit) {
    const json capped = {{"bandwidth_bps", 2 * 1048576}};
    json stalled = capped;
    stalled["stall_after_bytes"] = 4 * 1048576 - 200000;  // 95 % of its share
    stalled["stall_seconds"] = -1;
    StartFarm(json::array({Mirror(11, stalled), Mirror(12, capped), Mirror(13, capped)}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), Url(13)}));
    ExpectFinished(outcome);
    EXPECT_TRUE(Saved() == payload_);
    int timedOut = 0;
    for (const auto& [id, item] : outcome.info.items) {
        if (item.url != Url(11))
            continue;
        // Never moved while running (that ends with result 42, aborted by the
        // progress callback); a range of it that was cut and written up to its
        // new end also ends as stopped by the dispatcher, with a short write.
        EXPECT_FALSE(item.state == E_Status_StopByDispatch && item.result == 42)
            << id << " result " << item.result;
        if (item.result == 28)
            ++timedOut;
    }
    EXPECT_GE(timedOut, 1);
}

// Two fast mirrors serve their own ranges, then answer 503 to every new
// request: the ranges split or moved onto them fail without a byte and never
// go back to a mirror that failed them so; they end on the slow mirror (or the
// CDN reserve) instead of bouncing between the two until the run fails.
TEST_F(EngineFaultTest, TwoFastMirrorsFailingLeaveTheirWorkToTheOthers) {
    const json failing = {
        {"bandwidth_bps", 4 * 1048576}, {"fail_status", 503}, {"fail_after_bytes", 4 * 1048576}};
    StartFarm(json::array(
        {Mirror(11, failing), Mirror(12, failing), Mirror(13, {{"bandwidth_bps", 256 * 1024}}), Cdn()}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), Url(13), CdnUrl()}));
    ExpectFinished(outcome);
    EXPECT_EQ(outcome.error, DownloadError::NoError);
    EXPECT_TRUE(Saved() == payload_);
    EXPECT_EQ(UrlSet(outcome.used), (std::set<std::string>{Url(11), Url(12), Url(13)}));
    int refused = 0;
    for (const auto& request : farm_.Requests())
        refused += IsPayloadGet(request) && request.status == 503 ? 1 : 0;
    EXPECT_GE(refused, 1);
}

// A mirror that is alive but crawls (2 KB/s beside 1 MiB/s) is never silent
// for 6 s, and halving leaves it half a megabyte: it is moved like a stalled
// one as soon as it is seen to crawl, so the run ends in seconds, not minutes.
TEST_F(EngineFaultTest, CrawlingMirrorIsMoved) {
    const json capped = {{"bandwidth_bps", 1048576}};
    StartFarm(json::array({Mirror(11, {{"bandwidth_bps", 2048}}), Mirror(12, capped), Mirror(13, capped)}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), Url(13)}));
    ExpectFinished(outcome);
    EXPECT_TRUE(Saved() == payload_);
    int moved = 0;
    for (const auto& [id, item] : outcome.info.items) {
        if (item.url != Url(11))
            continue;
        EXPECT_NE(item.state, E_Status_Succeed) << id;  // it finishes nothing of its own
        for (const auto& [otherId, other] : outcome.info.items) {
            // Its rest went on elsewhere from where it stood (its end since; it may
            // still write that one byte before its transfer stops).
            if (otherId > id && other.url != Url(11) && other.start == item.end &&
                item.state == E_Status_StopByDispatch)
                ++moved;
        }
    }
    EXPECT_GE(moved, 1);
}

// A mirror that accepts connections and never answers costs the bounded probe
// time, then is left out.
TEST_F(EngineFaultTest, SilentMirrorIsLeftOutAfterTheProbeBound) {
    StartFarm(json::array({Mirror(11, {{"black_hole", true}}), Mirror(12), Mirror(13), Mirror(14)}));
    const auto begin = std::chrono::steady_clock::now();
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), Url(13), Url(14)}));
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - begin).count();
    ExpectFinished(outcome);
    EXPECT_TRUE(Saved() == payload_);
    EXPECT_EQ(UrlSet(outcome.used), (std::set<std::string>{Url(12), Url(13), Url(14)}));
    EXPECT_TRUE(outcome.all[0].pingOk);
    EXPECT_FALSE(outcome.all[0].valid);
    EXPECT_EQ(outcome.all[0].webSize, UINT64_MAX);
    EXPECT_LT(seconds, 45);  // a hang would be caught by the test's timeout; this names it
}

// A range that fails with no other mirror and no CDN ends the run: DispatchFailError.
TEST_F(EngineFaultTest, FailedRangeWithoutAnyOtherMirrorEndsTheRun) {
    StartFarm(json::array({Mirror(11, {{"close_after_bytes", 300000}})}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11)}));
    ExpectFailed(outcome, DownloadError::DispatchFailError);
    EXPECT_EQ(outcome.failedUrl, Url(11));
    EXPECT_EQ(outcome.failedCode, 18);  // CURLE_PARTIAL_FILE
    EXPECT_EQ(outcome.end.value2, kPayloadSize);
    EXPECT_GT(outcome.end.value1, 0u);
}

// A bad segment that no transfer wrote whole bans no mirror: the final check
// repairs it. When that repair finds no mirror to serve it (the only one
// answers 503 once it has sent the file), the run ends with RepairFailError,
// not the dispatch error. The file's two ranges meet 300,000 bytes into segment
// 6, so that segment is written in two pieces; capped per connection, both
// ranges end together and nothing is split or sent twice.
TEST_F(EngineFaultTest, RepairWithoutAMirrorEndsWithRepairFailError) {
    const size_t size = 12 * kSegmentSize + 600000;
    payload_ = test::MakePayload(size);
    StartFarm(json::array({Mirror(11, {{"connection_bps", 4 * 1048576},
                                       {"corrupt", {{{"offset", 7000000}, {"xor", 1}}}},
                                       {"fail_status", 503},
                                       {"fail_after_bytes", size}})}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11)}));
    ExpectFailed(outcome, DownloadError::RepairFailError);
    EXPECT_EQ(outcome.end.value2, size);
    EXPECT_EQ(outcome.failedUrl, Url(11));
    EXPECT_EQ(outcome.failedCode, 22);  // CURLE_HTTP_RETURNED_ERROR
    EXPECT_EQ(outcome.repairUrl, Url(11));
    int served = 0;
    int refused = 0;
    for (const auto& request : farm_.Requests()) {
        if (!IsPayloadGet(request))
            continue;
        if (request.status == 206) {
            ++served;
        } else {
            EXPECT_EQ(request.status, 503) << request.range;
            ++refused;
        }
    }
    EXPECT_EQ(served, 2);   // the two ranges, each whole
    EXPECT_GE(refused, 1);  // the repair of segment 6 (or its pieces)
}

// A mirror that starts answering 500 mid-run: the error answer fails the
// transfer (nothing of it reaches the file) and the dispatcher moves the range,
// so the file completes without any repair.
TEST_F(EngineFaultTest, MirrorAnsweringErrorsMidRunLosesItsRangesWithoutRepairs) {
    constexpr int64_t kMiB = 1048576;
    // The slow mirrors still hold most of their ranges at the first dispatcher
    // pass, so the split halves go to the fast mirror, which by then answers 500.
    StartFarm(json::array({Mirror(11, {{"bandwidth_bps", kMiB / 2}}),
                           Mirror(12, {{"fail_status", 500}, {"fail_after_bytes", 4 * kMiB}}),
                           Cdn({{"bandwidth_bps", kMiB / 2}})}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()}));
    ExpectFinished(outcome);
    EXPECT_TRUE(Saved() == payload_);
    bool sawError = false;
    for (const auto& request : farm_.Requests())
        sawError = sawError || (IsPayloadGet(request) && request.status == 500);
    EXPECT_TRUE(sawError) << "the fast mirror was never asked again after its first ranges";
    EXPECT_TRUE(outcome.repairUrl.empty()) << outcome.repairUrl;
}

// Holds the start thread right after it started transfer 0 until that transfer
// has ended, so transfer 0 ends before the start thread reaches the other ranges.
struct FirstTransferGate {
    std::mutex lock;
    std::condition_variable changed;
    bool held = false;
    bool firstEnded = false;
};
FirstTransferGate g_gate;

int HoldStartUntilFirstTransferEnds(const char* message) {
    const std::string line = message;
    std::unique_lock<std::mutex> guard(g_gate.lock);
    if (line.rfind("Download_Internal Finish (0)", 0) == 0 ||
        line.rfind("Download_Internal ERROR ID(0)", 0) == 0) {
        g_gate.firstEnded = true;
        g_gate.changed.notify_all();
    } else if (!g_gate.held && line.rfind("Download_BeginDownloadItem : id(0) ", 0) == 0) {
        g_gate.held = true;
        g_gate.changed.wait_for(guard, std::chrono::seconds(30), [] { return g_gate.firstEnded; });
    }
    return 0;
}

// The first transfer to end is not the last one while other ranges are still
// to start: no verification of a half-written file, no repairs.
TEST_F(EngineFaultTest, EarlyFirstTransferDoesNotVerifyTheUnfinishedFile) {
    {
        std::lock_guard<std::mutex> guard(g_gate.lock);  // fresh for every repetition of the test
        g_gate.held = false;
        g_gate.firstEnded = false;
    }
    StartFarm(json::array({Mirror(11), Mirror(12)}));
    GetLog()->SetLineHook(&HoldStartUntilFirstTransferEnds);
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12)}));
    GetLog()->SetLineHook(nullptr);
    {
        std::lock_guard<std::mutex> guard(g_gate.lock);
        EXPECT_TRUE(g_gate.held && g_gate.firstEnded);
    }
    ExpectFinished(outcome);
    EXPECT_TRUE(Saved() == payload_);
    EXPECT_EQ(outcome.repairUrl, "");
}

// A run from a manifest URL: the manifest host's answer decides. A manifest
// starts the run (its copy kept beside the file); an answer that is no
// manifest is asked for again, three times in all; a manifest the engine read
// but cannot use ends the run at once.
struct ManifestUrlCase {
    const char* name;
    const char* text;  // what the host serves; null: the farm's own manifest
    const char* path;  // asked for on the host ("manifest.xml" is served)
    DownloadError error;
    size_t manifestGets;
};

void PrintTo(const ManifestUrlCase& c, std::ostream* out) {
    *out << c.name;
}

class ManifestUrlTest : public EngineFaultTest, public ::testing::WithParamInterface<ManifestUrlCase> {};

TEST_P(ManifestUrlTest, EndsAsTheHostsAnswerSays) {
    const ManifestUrlCase& c = GetParam();
    StartFarm(json::array({Mirror(11), Mirror(12), Cdn()}));
    const std::string manifest = c.text ? c.text : test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()});
    std::string url = ServeManifest(manifest);
    ASSERT_FALSE(url.empty());
    url.replace(url.rfind("manifest.xml"), std::string::npos, c.path);
    EngineRun run;
    ASSERT_EQ(run->StartWithManifestUrl(url, savePath_), S_OK);
    ASSERT_TRUE(run.WaitFor(kEndTimeoutMs, true));
    Outcome outcome = run.Collect();
    size_t gets = 0;
    for (const auto& request : manifestHost_.Requests())
        gets += request.method == "GET" ? 1 : 0;
    EXPECT_EQ(gets, c.manifestGets);
    if (c.error == DownloadError::NoError) {
        ExpectFinished(outcome);
        EXPECT_TRUE(Saved() == payload_);
        EXPECT_EQ(test::ReadFileText(savePath_ + ".cfg"), manifest);
        return;
    }
    ExpectFailed(outcome, c.error);
    EXPECT_EQ(outcome.end.value1, 0u);
    EXPECT_TRUE(farm_.Requests().empty()) << "the payload's mirrors were asked";
    EXPECT_FALSE(std::filesystem::exists(savePath_));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ManifestUrlTest,
    ::testing::Values(
        ManifestUrlCase{"Manifest", nullptr, "manifest.xml", DownloadError::NoError, 1},
        ManifestUrlCase{"NotFound", nullptr, "missing.xml", DownloadError::ConfigDownloadError, 3},
        ManifestUrlCase{"NotAManifest", "<download", "manifest.xml", DownloadError::ConfigDownloadError, 3},
        ManifestUrlCase{"NewerFormat", "<download version=\"2\" size=\"5\"/>", "manifest.xml",
                        DownloadError::NeedUpdateDownload, 1}),
    [](const ::testing::TestParamInfo<ManifestUrlCase>& info) { return std::string(info.param.name); });

TEST_F(EngineFaultTest, BadStartsEndWithOneFailedCallback) {
    const struct {
        const char* what;
        std::string manifest;
        std::string savePath;
        DownloadError error;
    } cases[] = {
        {"not xml", "<download", "", DownloadError::ConfigLoadError},
        {"newer format", "<download version=\"2\" size=\"5\"/>", "", DownloadError::NeedUpdateDownload},
        {"save path too long", "<download version=\"1\" size=\"5\"/>", std::string(300, 'p'),
         DownloadError::ConfigLoadError},
    };
    for (const auto& c : cases) {
        EngineRun run;
        const std::string savePath = c.savePath.empty() ? savePath_ : c.savePath;
        ASSERT_EQ(run->StartWithManifestText(c.manifest.c_str(), c.manifest.size(), savePath), S_OK)
            << c.what;
        ASSERT_TRUE(run.WaitFor(kEndTimeoutMs, true)) << c.what;
        Outcome outcome = run.Collect();
        EXPECT_EQ(outcome.ends, 1) << c.what;
        EXPECT_EQ(outcome.end.status, static_cast<int32_t>(DownloadStatus::Failed)) << c.what;
        EXPECT_EQ(outcome.error, c.error) << c.what;
    }
}

// The controller waits for an end callback: a save path that cannot be written
// ends the start with one.
TEST_F(EngineFaultTest, UnwritableSavePathEndsTheStart) {
    StartFarm(json::array({Mirror(11), Cdn()}));
    savePath_ = (out_.Path() / "no-such-folder" / "x.exe").string();
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), CdnUrl()}));
    ExpectFailed(outcome, DownloadError::DownloadExeError);
    EXPECT_EQ(outcome.end.value1, 0u);
    EXPECT_EQ(outcome.end.value2, 0u);
}

}  // namespace
}  // namespace lm::enginetest
