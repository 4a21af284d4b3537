// The engine tests' harness: one engine with the callbacks it made (EngineRun),
// what a finished run leaves behind (Outcome), and the fixture that starts a
// farm of simulated mirrors for the payload. Regular mirrors sit on port 80 of
// this process's address block; the CDN is 127.0.0.250 on a port of its own.
// Set LUMETRA_ENGINE_LOG=1 to see the engine's log lines on stderr.
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "download/IDownloader.h"
#include "mirrorsim/MirrorFarm.h"
#include "support/TestSupport.h"

namespace lm::enginetest {

using nlohmann::json;

constexpr uint32_t kEndTimeoutMs = 60000;
// All of a test's engine waits together, from its SetUp: well inside the
// suite's ctest TIMEOUT (120 s), so a run that never ends fails the test and
// the farm's clean-up still runs.
constexpr int kTestWaitsMs = 90000;
// With two regular mirrors and the CDN there are six ranges of 2 MiB: the CDN
// serves ranges 2 (segments 4 and 5) and 5 whatever order the pings give.
constexpr size_t kPayloadSize = 12 * kSegmentSize;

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
    EngineRun();
    ~EngineRun() { Close(); }
    EngineRun(const EngineRun&) = delete;
    EngineRun& operator=(const EngineRun&) = delete;

    IDownloader* operator->() { return engine_.get(); }

    // Waits for the end callback (end) or the first progress callback, at
    // most `timeoutMs` and at most what is left of the test's kTestWaitsMs.
    bool WaitFor(uint32_t timeoutMs, bool end);
    // Stops and destroys the engine; its destructor joins every thread, so no
    // callback can come after this.
    void Close();
    // Reads every fact, then closes.
    Outcome Collect();

private:
    std::shared_ptr<IDownloader> engine_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<EndCall> ends_;
    int progress_ = 0;
};

class EngineFaultTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static json Mirror(int host, json extra = json::object());
    static json Cdn(json extra = json::object());

    void StartFarm(const json& mirrors);
    std::string Url(int host) const { return farm_.UrlOf(test::BlockAddress(host)); }
    std::string CdnUrl() const { return farm_.UrlOf(test::kCdnAddress); }

    // Serves `text` as "manifest.xml" from a host of its own (block address 40,
    // `extra` its mirror settings) and gives its URL; empty (and the test
    // failed) when it cannot start.
    std::string ServeManifest(const std::string& text, json extra = json::object());

    // Runs the manifest text to its end callback.
    Outcome RunText(const std::string& manifest);
    // The saved file; compare it with ==, since EXPECT_EQ would diff megabytes.
    std::string Saved() const { return test::ReadFileText(savePath_); }

    static void ExpectFinished(const Outcome& outcome);
    static void ExpectFailed(const Outcome& outcome, DownloadError error);

    // GET requests for exactly this byte range.
    std::vector<test::SimRequest> RangeRequests(const std::string& range);

    test::ScratchDir out_;
    test::MirrorFarm farm_;
    test::MirrorFarm manifestHost_;
    std::string payload_;
    std::string savePath_;
};

bool IsPayloadGet(const test::SimRequest& request);
// The Range text of segment i, as a repair asks for it.
std::string SegmentRange(size_t i);
// Payload GETs of whole segments: the repairs, and split pieces cut at both
// segment bounds (a split cuts at a segment bound when one is near; that no
// repair ran shows in outcome.repairUrl staying empty).
std::vector<test::SimRequest> SegmentGets(const std::vector<test::SimRequest>& requests);
std::set<std::string> UrlSet(const std::vector<UrlCfg>& list);

}  // namespace lm::enginetest
