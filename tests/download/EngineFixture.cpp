/*
 * Runs one engine against simulated mirrors and gathers everything a test checks into a single
 * Outcome. The engine's callback counts progress and stores end reports under a lock, and WaitFor
 * sleeps until one of these has arrived. Collect then reads the engine's results and closes it, so
 * a run goes start, wait, collect, in that order. The remaining helpers build mirror settings,
 * start the farm, state what a finished or failed run looks like, and filter the recorded
 * requests.
 */
#include "EngineFixture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "system/Log.h"

namespace lm::enginetest {

namespace {

int EchoLogLine(const char* message) {
    std::fputs(message, stderr);
    return 0;
}

// The running test's wait budget (one test at a time per process).
test::WaitBudget& TestWaits() {
    // Built on first use and shared by the later tests in the process, so SetUp has to restart it.
    static test::WaitBudget budget(kTestWaitsMs);
    return budget;
}

}  // namespace

EngineRun::EngineRun() {
    EXPECT_TRUE(CreateDownloader(&engine_));
    engine_->SetCallback([this](int32_t status, uint32_t value1, uint32_t value2) {
        std::lock_guard<std::mutex> guard(lock_);
        if (status == static_cast<int32_t>(DownloadStatus::Progress)) {
            ++progress_;
        } else if (status == static_cast<int32_t>(DownloadStatus::Failed) ||
                   status == static_cast<int32_t>(DownloadStatus::Finished)) {
            // Each end report is kept, not just the latest, so a second one shows up in
            // Outcome::ends.
            ends_.push_back({status, value1, value2});
        }
        changed_.notify_all();
        return 1;
    });
}

// Both conditions look at totals since construction, so an event that came before the call
// satisfies it at once. False means the time ran out, which may be sooner than timeoutMs because
// the test's budget clamps it.
bool EngineRun::WaitFor(uint32_t timeoutMs, bool end) {
    const int limitMs = TestWaits().Clamp(static_cast<int>(timeoutMs));
    std::unique_lock<std::mutex> lock(lock_);
    return changed_.wait_for(lock, std::chrono::milliseconds(limitMs),
                             [&] { return end ? !ends_.empty() : progress_ > 0; });
}

// May be called again: after the first call engine_ is null and nothing happens.
void EngineRun::Close() {
    if (!engine_)
        return;
    engine_->Stop();
    engine_.reset();
}

// Works once per run, since Close destroys the engine that the getters read.
Outcome EngineRun::Collect() {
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
    // Closed before lock_ is taken, because a callback still running needs that lock. Counting
    // afterwards also includes end reports that arrive during the stop.
    Close();
    std::lock_guard<std::mutex> guard(lock_);
    outcome.ends = static_cast<int>(ends_.size());
    if (!ends_.empty())
        outcome.end = ends_.front();
    return outcome;
}

void EngineFaultTest::SetUp() {
    TestWaits().Restart();
    if (std::getenv("LUMETRA_ENGINE_LOG"))
        GetLog()->SetLineHook(&EchoLogLine);
    payload_ = test::MakePayload(kPayloadSize);
    savePath_ = (out_.Path() / "LumetraPC(1.0.6.0).exe").string();
}

void EngineFaultTest::TearDown() {
    // Also removes a hook that a test set itself and left behind by returning early.
    GetLog()->SetLineHook(nullptr);
}

json EngineFaultTest::Mirror(int host, json extra) {
    extra["address"] = test::BlockAddress(host);
    return extra;
}

json EngineFaultTest::Cdn(json extra) {
    extra["address"] = test::kCdnAddress;
    extra["port"] = 0;
    return extra;
}

void EngineFaultTest::StartFarm(const json& mirrors) {
    std::string error;
    ASSERT_TRUE(farm_.Start(payload_, json{{"mirrors", mirrors}}, &error)) << error;
}

std::string EngineFaultTest::ServeManifest(const std::string& text, json extra) {
    std::string error;
    const json config = {{"name", "manifest.xml"}, {"mirrors", json::array({Mirror(40, std::move(extra))})}};
    if (!manifestHost_.Start(text, config, &error)) {
        // A fatal assertion needs a void function, so the failure is recorded and the caller gets
        // an empty URL to check.
        ADD_FAILURE() << "manifest host: " << error;
        return {};
    }
    return manifestHost_.UrlOf(test::BlockAddress(40));
}

Outcome EngineFaultTest::RunText(const std::string& manifest) {
    EngineRun run;
    EXPECT_EQ(run->StartWithManifestText(manifest.c_str(), manifest.size(), savePath_), S_OK);
    EXPECT_TRUE(run.WaitFor(kEndTimeoutMs, true)) << "no end callback";
    return run.Collect();
}

// Fits runs that transferred the payload; a file already complete ends with values 0 and 1
// instead.
void EngineFaultTest::ExpectFinished(const Outcome& outcome) {
    EXPECT_EQ(outcome.ends, 1);
    EXPECT_EQ(outcome.end.status, static_cast<int32_t>(DownloadStatus::Finished));
    EXPECT_EQ(outcome.status, DownloadStatus::Finished);
    EXPECT_FALSE(outcome.downloadingAtEnd);
    EXPECT_EQ(outcome.end.value1, outcome.end.value2);
    EXPECT_EQ(outcome.end.value2, kPayloadSize);
}

void EngineFaultTest::ExpectFailed(const Outcome& outcome, DownloadError error) {
    EXPECT_EQ(outcome.ends, 1);
    EXPECT_EQ(outcome.end.status, static_cast<int32_t>(DownloadStatus::Failed));
    EXPECT_EQ(outcome.status, DownloadStatus::Failed);
    EXPECT_FALSE(outcome.downloadingAtEnd);
    EXPECT_EQ(outcome.error, error) << DownloadErrorName(static_cast<int32_t>(outcome.error));
}

std::vector<test::SimRequest> EngineFaultTest::RangeRequests(const std::string& range) {
    std::vector<test::SimRequest> found;
    for (const auto& request : farm_.Requests()) {
        if (request.method == "GET" && request.range == range)
            found.push_back(request);
    }
    return found;
}

bool IsPayloadGet(const test::SimRequest& request) {
    return request.method == "GET" && request.path.rfind("/download/", 0) == 0;
}

std::string SegmentRange(size_t i) {
    // Both ends are inclusive: with segment size S, segment 4 is 4S to 5S-1.
    return std::to_string(i * kSegmentSize) + "-" + std::to_string((i + 1) * kSegmentSize - 1);
}

std::vector<test::SimRequest> SegmentGets(const std::vector<test::SimRequest>& requests) {
    std::vector<test::SimRequest> found;
    for (const auto& request : requests) {
        // The division rounds down, so a shorter last segment is not matched.
        for (size_t segment = 0; IsPayloadGet(request) && segment < kPayloadSize / kSegmentSize; ++segment) {
            if (request.range == SegmentRange(segment))
                found.push_back(request);
        }
    }
    return found;
}

// Order and duplicates are lost, so a test that cares about the number of slots must check the
// list's size too.
std::set<std::string> UrlSet(const std::vector<UrlCfg>& list) {
    std::set<std::string> urls;
    for (const auto& slot : list)
        urls.insert(slot.url);
    return urls;
}

}  // namespace lm::enginetest
