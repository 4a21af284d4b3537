// The engine against a farm of simulated mirrors: every case must end in a
// verified file or the right error, with exactly one Finished/Failed callback.
// Regular mirrors sit on port 80 of this process's address block; the CDN is
// 127.0.0.250 on a port of its own. Set LUMETRA_ENGINE_LOG=1 to see the
// engine's log lines on stderr.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "download/IDownloader.h"
#include "mirrorsim/MirrorFarm.h"
#include "system/Log.h"
#include "support/TestSupport.h"
#include "system/Platform.h"

namespace lm {
namespace {

using nlohmann::json;

constexpr uint32_t kEndTimeoutMs = 60000;
// With two regular mirrors and the CDN there are six ranges of 2 MiB: the CDN
// serves ranges 2 (segments 4 and 5) and 5 whatever order the pings give.
constexpr size_t kPayloadSize = 12 * kSegmentSize;

int EchoLogLine(const char* message) {
    std::fputs(message, stderr);
    return 0;
}

struct EndCall {
    int32_t status = -1;
    uint32_t value1 = 0;
    uint32_t value2 = 0;
};

// Everything a test may want to know about a finished run.
struct Outcome {
    EndCall end;
    int ends = 0;
    bool downloadingAtEnd = true;
    DownloadStatus status = DownloadStatus::Idle;
    DownloadError error = DownloadError::NoError;
    std::vector<UrlCfg> all;
    std::vector<UrlCfg> used;
    DownloadInfo info;
    std::vector<CdnSwitchRecord> switches;
    std::string repairUrl;
    std::string failedUrl;
    int32_t failedCode = 0;
    double cdnKb = 0;
    std::vector<DomainDownloadSize> hostKb;
};

// One engine and the callbacks it made.
class EngineRun {
public:
    EngineRun() {
        EXPECT_TRUE(CreateDownloader(&engine_));
        engine_->SetCallback([this](int32_t status, uint32_t value1, uint32_t value2) {
            std::lock_guard<std::mutex> guard(lock_);
            if (status == static_cast<int32_t>(DownloadStatus::Progress)) {
                ++progress_;
            } else if (status == static_cast<int32_t>(DownloadStatus::Failed) ||
                       status == static_cast<int32_t>(DownloadStatus::Finished)) {
                ends_.push_back({status, value1, value2});
            }
            changed_.notify_all();
            return 1;
        });
    }
    ~EngineRun() { Close(); }

    IDownloader* operator->() { return engine_.get(); }

    bool WaitFor(uint32_t timeoutMs, bool end) {
        std::unique_lock<std::mutex> lock(lock_);
        return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [&] { return end ? !ends_.empty() : progress_ > 0; });
    }

    // Stops and destroys the engine; its destructor joins every thread, so no
    // callback can come after this.
    void Close() {
        if (!engine_)
            return;
        engine_->Stop();
        engine_.reset();
    }

    Outcome Collect() {
        Outcome outcome;
        outcome.downloadingAtEnd = engine_->IsDownloading();
        outcome.status = engine_->GetStatus();
        outcome.error = engine_->GetErrorCode();
        outcome.all = engine_->GetAllUrlInfo();
        outcome.used = engine_->GetUsedUrlInfo();
        engine_->GetDownloadInfo(&outcome.info);
        outcome.switches = engine_->GetCdnSwitchRecords();
        outcome.repairUrl = engine_->GetRepairUrl();
        outcome.failedUrl = engine_->GetFailedUrl();
        outcome.failedCode = engine_->GetFailedTransferCode();
        outcome.cdnKb = engine_->GetCdnDownloadedKb();
        outcome.hostKb = engine_->GetHostDownloadedKb();
        Close();
        std::lock_guard<std::mutex> guard(lock_);
        outcome.ends = static_cast<int>(ends_.size());
        if (!ends_.empty())
            outcome.end = ends_.front();
        return outcome;
    }

private:
    std::shared_ptr<IDownloader> engine_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<EndCall> ends_;
    int progress_ = 0;
};

class EngineFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("LUMETRA_ENGINE_LOG"))
            GetLog()->SetLineHook(&EchoLogLine);
        payload_ = test::MakePayload(kPayloadSize);
        savePath_ = (out_.Path() / "LumetraPC(1.0.6.0).exe").string();
    }
    void TearDown() override { GetLog()->SetLineHook(nullptr); }

    static json Mirror(int host, json extra = json::object()) {
        extra["address"] = test::BlockAddress(host);
        return extra;
    }
    static json Cdn(json extra = json::object()) {
        extra["address"] = test::kCdnAddress;
        extra["port"] = 0;
        return extra;
    }

    void StartFarm(const json& mirrors) {
        std::string error;
        ASSERT_TRUE(farm_.Start(payload_, json{{"mirrors", mirrors}}, &error)) << error;
    }

    std::string Url(int host) const { return farm_.UrlOf(test::BlockAddress(host)); }
    std::string CdnUrl() const { return farm_.UrlOf(test::kCdnAddress); }

    Outcome RunText(const std::string& manifest) {
        EngineRun run;
        EXPECT_EQ(run->StartWithManifestText(manifest.c_str(), manifest.size(), savePath_), S_OK);
        EXPECT_TRUE(run.WaitFor(kEndTimeoutMs, true)) << "no end callback";
        return run.Collect();
    }

    std::string Saved() const { return test::ReadFileText(savePath_); }

    static void ExpectFinished(const Outcome& outcome) {
        EXPECT_EQ(outcome.ends, 1);
        EXPECT_EQ(outcome.end.status, static_cast<int32_t>(DownloadStatus::Finished));
        EXPECT_EQ(outcome.status, DownloadStatus::Finished);
        EXPECT_FALSE(outcome.downloadingAtEnd);
        EXPECT_EQ(outcome.end.value1, outcome.end.value2);
        EXPECT_EQ(outcome.end.value2, kPayloadSize);
    }

    static void ExpectFailed(const Outcome& outcome, DownloadError error) {
        EXPECT_EQ(outcome.ends, 1);
        EXPECT_EQ(outcome.end.status, static_cast<int32_t>(DownloadStatus::Failed));
        EXPECT_EQ(outcome.status, DownloadStatus::Failed);
        EXPECT_FALSE(outcome.downloadingAtEnd);
        EXPECT_EQ(outcome.error, error) << DownloadErrorName(static_cast<int32_t>(outcome.error));
    }

    // GET requests for exactly this byte range.
    std::vector<test::SimRequest> RangeRequests(const std::string& range) {
        std::vector<test::SimRequest> found;
        for (const auto& request : farm_.Requests()) {
            if (request.method == "GET" && request.range == range)
                found.push_back(request);
        }
        return found;
    }

    test::ScratchDir out_;
    test::MirrorFarm farm_;
    std::string payload_;
    std::string savePath_;
};

bool IsPayloadGet(const test::SimRequest& request) {
    return request.method == "GET" && request.path.rfind("/download/", 0) == 0;
}

std::set<std::string> UrlSet(const std::vector<UrlCfg>& list) {
    std::set<std::string> urls;
    for (const auto& slot : list)
        urls.insert(slot.url);
    return urls;
}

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
    EXPECT_EQ(Saved(), payload_);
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
TEST_F(EngineFaultTest, SixGoodMirrorsUseFiveAndKeepTheCdnInReserve) {
    json mirrors = json::array();
    std::vector<std::string> urls;
    for (int host = 11; host <= 16; ++host)
        mirrors.push_back(Mirror(host));
    mirrors.push_back(Cdn());
    StartFarm(mirrors);
    for (int host = 11; host <= 16; ++host)
        urls.push_back(Url(host));
    urls.push_back(CdnUrl());
    Outcome outcome = RunText(test::ManifestFor(payload_, urls));
    ExpectFinished(outcome);
    EXPECT_EQ(Saved(), payload_);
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

// One corrupt byte at 5,000,000 (segment 4, inside the CDN's range 2): exactly
// that segment is fetched again, from a regular mirror.
TEST_F(EngineFaultTest, CorruptByteRefetchesExactlySegmentFour) {
    StartFarm(
        json::array({Mirror(11), Mirror(12), Cdn({{"corrupt", {{{"offset", 5000000}, {"xor", 255}}}}})}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()}));
    ExpectFinished(outcome);
    EXPECT_EQ(Saved(), payload_);
    auto segment4 = RangeRequests("4194304-5242879");
    ASSERT_EQ(segment4.size(), 1u);
    EXPECT_EQ(segment4[0].port, 80);
    EXPECT_TRUE(outcome.repairUrl == Url(11) || outcome.repairUrl == Url(12)) << outcome.repairUrl;
    // Every other payload GET is one of the six initial ranges, each asked for once.
    std::set<std::string> initial;
    for (int i = 0; i < 6; ++i) {
        initial.insert(std::to_string(i * 2 * kSegmentSize) + "-" +
                       std::to_string((i + 1) * 2 * kSegmentSize - 1));
    }
    size_t gets = 0;
    for (const auto& request : farm_.Requests()) {
        if (!IsPayloadGet(request) || request.range == "4194304-5242879")
            continue;
        ++gets;
        EXPECT_EQ(initial.count(request.range), 1u) << request.range;
    }
    EXPECT_EQ(gets, 6u);
}

// A mirror that answers ranges with the whole file from byte 0 fills its ranges
// with wrong bytes; its transfers end at their range ends and verification
// fetches those segments again elsewhere.
TEST_F(EngineFaultTest, MirrorIgnoringRangesIsRepaired) {
    StartFarm(json::array({Mirror(11), Mirror(12), Cdn({{"ignore_range", true}})}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()}));
    ExpectFinished(outcome);
    EXPECT_EQ(Saved(), payload_);
    for (const auto& [id, item] : outcome.info.items) {
        if (item.url != CdnUrl())
            continue;
        EXPECT_EQ(item.current, item.end + 1) << id;  // clamped to its range, no further
        EXPECT_TRUE(item.state == E_Status_Fail || item.state == E_Status_StopByDispatch) << id;
    }
    // Ranges 2 and 5 (segments 4, 5, 10, 11) came back wrong; each was fetched again once.
    for (size_t segment : {4u, 5u, 10u, 11u}) {
        const std::string range =
            std::to_string(segment * kSegmentSize) + "-" + std::to_string((segment + 1) * kSegmentSize - 1);
        auto again = RangeRequests(range);
        ASSERT_EQ(again.size(), 1u) << range;
        EXPECT_EQ(again[0].port, 80) << range;
    }
}

// Mirrors that always serve segment 4 wrong, and a manifest whose digests are in
// lower case, never verify: bounded repair rounds, then CheckHashError.
TEST_F(EngineFaultTest, SegmentThatNeverVerifiesEndsWithCheckHashError) {
    const json corrupt = {{"corrupt", {{{"offset", 5000000}, {"xor", 1}}}}};
    StartFarm(json::array({Mirror(11, corrupt), Mirror(12, corrupt), Cdn(corrupt)}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()}));
    ExpectFailed(outcome, DownloadError::CheckHashError);
    EXPECT_EQ(outcome.end.value2, kPayloadSize);
    auto repairs = RangeRequests("4194304-5242879");
    ASSERT_EQ(repairs.size(), 3u);                 // three rounds...
    EXPECT_EQ(repairs[0].port, 80);                // ...none on the mirror that served it first...
    for (size_t i = 1; i < repairs.size(); ++i) {  // ...each on another mirror than the round before
        EXPECT_NE(repairs[i].mirror + ":" + std::to_string(repairs[i].port),
                  repairs[i - 1].mirror + ":" + std::to_string(repairs[i - 1].port));
    }
}

TEST_F(EngineFaultTest, LowerCaseDigestsEndWithCheckHashError) {
    StartFarm(json::array({Mirror(11), Mirror(12), Cdn()}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()}, true));
    ExpectFailed(outcome, DownloadError::CheckHashError);
    size_t gets = 0;
    for (const auto& request : farm_.Requests())
        gets += IsPayloadGet(request) ? 1 : 0;
    // Six ranges, then at most three rounds over the twelve segments.
    EXPECT_LE(gets, 6u + 12u * 3u);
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
    EXPECT_EQ(Saved(), payload_);
}

// The stalled mirror sends half of each of its ranges, then nothing while
// keeping its connections open; the other mirrors are slow, so most of the file
// is still missing. The dispatcher moves each stalled range while its transfer
// still runs (6 s without data, 2 s rounds), before libcurl's low-speed limit
// would end it (about 10 s: its speed is averaged over 5 s, then 5 s below 1 B/s):
// the old item ends where it stood and a new one goes on from there elsewhere.
TEST_F(EngineFaultTest, MirrorStalledAtHalfIsMoved) {
    const json slow = {{"bandwidth_bps", 512 * 1024}};
    const json stalled = {
        {"bandwidth_bps", 4 * 1048576}, {"stall_after_bytes", 2 * 1048576}, {"stall_seconds", -1}};
    StartFarm(json::array({Mirror(11, stalled), Mirror(12, slow), Mirror(13, slow)}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), Url(13)}));
    ExpectFinished(outcome);
    EXPECT_EQ(Saved(), payload_);
    int moved = 0;
    for (const auto& [id, item] : outcome.info.items) {
        if (id >= outcome.info.itemCount || item.url != Url(11))
            continue;  // only its first ranges: later ones may go back to it (see BestUrl)
        // The dispatcher moves a silent transfer 6-8 s after its last byte, while
        // it still runs; libcurl's low-speed limit would end it about 10 s after.
        // On a heavily loaded machine (sanitizers, parallel suites) the dispatcher
        // thread can lose that race: the range is then moved as a failed one. Both
        // end with the rest of the range on another mirror from the byte reached.
        const bool movedWhileRunning = item.state == E_Status_StopByDispatch;
        if (movedWhileRunning) {
            EXPECT_EQ(item.result, 42) << id;  // CURLE_ABORTED_BY_CALLBACK: stopped while running
            EXPECT_EQ(item.end, item.current) << id;
        } else {
            EXPECT_EQ(item.state, E_Status_Replaced) << id;
            EXPECT_EQ(item.result, 28) << id;  // CURLE_OPERATION_TIMEDOUT: the low-speed limit
        }
        EXPECT_GT(item.current, item.start) << id;
        for (const auto& [otherId, other] : outcome.info.items) {
            if (otherId > id && other.start == item.current && other.url != Url(11))
                ++moved;
        }
    }
    EXPECT_EQ(moved, 2);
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
    EXPECT_EQ(Saved(), payload_);
    int timedOut = 0;
    for (const auto& [id, item] : outcome.info.items) {
        if (item.url != Url(11))
            continue;
        EXPECT_NE(item.state, E_Status_StopByDispatch) << id;  // never moved while running
        if (item.result == 28)
            ++timedOut;
    }
    EXPECT_GE(timedOut, 1);
}

TEST_F(EngineFaultTest, StopMidRunEndsOnceAndPromptly) {
    const json slow = {{"bandwidth_bps", 262144}};
    StartFarm(json::array({Mirror(11, slow), Mirror(12, slow), Cdn(slow)}));
    const std::string manifest = test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()});
    EngineRun run;
    ASSERT_EQ(run->StartWithManifestText(manifest.c_str(), manifest.size(), savePath_), S_OK);
    ASSERT_TRUE(run.WaitFor(kEndTimeoutMs, false)) << "no progress";
    EXPECT_EQ(run->Stop(), S_OK);
    EXPECT_FALSE(run->IsDownloading());
    ASSERT_TRUE(run.WaitFor(10000, true));
    Outcome outcome = run.Collect();
    EXPECT_EQ(outcome.ends, 1);
    EXPECT_EQ(outcome.end.status, static_cast<int32_t>(DownloadStatus::Failed));
    EXPECT_EQ(outcome.end.value1, 0u);
    EXPECT_EQ(outcome.end.value2, 0u);
    EXPECT_EQ(outcome.error, DownloadError::NoError);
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
    EXPECT_EQ(Saved(), payload_);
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
    EXPECT_EQ(Saved(), payload_);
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
    StartFarm(json::array({Mirror(11), Mirror(12)}));
    GetLog()->SetLineHook(&HoldStartUntilFirstTransferEnds);
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12)}));
    GetLog()->SetLineHook(nullptr);
    EXPECT_TRUE(g_gate.held && g_gate.firstEnded);
    ExpectFinished(outcome);
    EXPECT_EQ(Saved(), payload_);
    EXPECT_EQ(outcome.repairUrl, "");
    for (const auto& request : farm_.Requests()) {
        if (!IsPayloadGet(request))
            continue;
        for (size_t segment = 0; segment < kPayloadSize / kSegmentSize; ++segment) {
            EXPECT_NE(request.range, std::to_string(segment * kSegmentSize) + "-" +
                                         std::to_string((segment + 1) * kSegmentSize - 1));
        }
    }
}

TEST_F(EngineFaultTest, ManifestUrlFailsAfterThreeAttempts) {
    StartFarm(json::array({Mirror(11)}));
    EngineRun run;
    const std::string url = "http://" + test::BlockAddress(11) + "/download/missing.xml";
    ASSERT_EQ(run->StartWithManifestUrl(url, savePath_), S_OK);
    ASSERT_TRUE(run.WaitFor(kEndTimeoutMs, true));
    Outcome outcome = run.Collect();
    ExpectFailed(outcome, DownloadError::ConfigDownloadError);
    EXPECT_EQ(outcome.end.value1, 0u);
    size_t gets = 0;
    for (const auto& request : farm_.Requests())
        gets += request.method == "GET" ? 1 : 0;
    EXPECT_EQ(gets, 3u);
}

TEST_F(EngineFaultTest, ManifestFromUrlStartsTheRun) {
    StartFarm(json::array({Mirror(11), Mirror(12), Cdn()}));
    test::MirrorFarm manifestHost;
    std::string error;
    const std::string manifest = test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()});
    ASSERT_TRUE(manifestHost.Start(
        manifest, json{{"name", "manifest.xml"}, {"mirrors", json::array({Mirror(40)})}}, &error))
        << error;
    EngineRun run;
    ASSERT_EQ(run->StartWithManifestUrl(manifestHost.UrlOf(test::BlockAddress(40)), savePath_), S_OK);
    ASSERT_TRUE(run.WaitFor(kEndTimeoutMs, true));
    Outcome outcome = run.Collect();
    ExpectFinished(outcome);
    EXPECT_EQ(Saved(), payload_);
    EXPECT_EQ(test::ReadFileText(savePath_ + ".cfg"), manifest);
}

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
}  // namespace lm
