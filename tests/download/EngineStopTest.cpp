// Stop at every stage of a run: the run ends with exactly one Failed (0, 0)
// callback, soon, and the status agrees with it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "system/Log.h"

namespace lm::enginetest {
namespace {

void ExpectStopped(const Outcome& outcome) {
    EXPECT_EQ(outcome.ends, 1);
    EXPECT_EQ(outcome.end.status, static_cast<int32_t>(DownloadStatus::Failed));
    EXPECT_EQ(outcome.end.value1, 0u);
    EXPECT_EQ(outcome.end.value2, 0u);
    EXPECT_EQ(outcome.status, DownloadStatus::Failed);
    EXPECT_FALSE(outcome.downloadingAtEnd);
    EXPECT_EQ(outcome.error, DownloadError::NoError);
}

// Log hooks are plain functions: the first line starting with `prefix` that
// the engine writes after Arm.
struct LineLatch {
    std::mutex lock;
    std::condition_variable seen;
    std::string prefix;
    bool hit = false;

    void Arm(const std::string& wanted) {
        std::lock_guard<std::mutex> guard(lock);
        prefix = wanted;
        hit = false;
    }
    bool Wait(std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> guard(lock);
        return seen.wait_for(guard, timeout, [this] { return hit; });
    }
};
LineLatch g_latch;

int NoteLine(const char* message) {
    std::lock_guard<std::mutex> guard(g_latch.lock);
    if (!g_latch.prefix.empty() &&
        std::strncmp(message, g_latch.prefix.c_str(), g_latch.prefix.size()) == 0) {
        g_latch.hit = true;
        g_latch.seen.notify_all();
    }
    return 0;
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
    ExpectStopped(run.Collect());
}

// Mirrors that accept connections and never answer hold each size probe for
// its whole bound (5 s); Stop cuts the checks short and ends the start.
TEST_F(EngineFaultTest, StopDuringTheMirrorChecksEndsTheStart) {
    const json silent = {{"black_hole", true}};
    StartFarm(json::array({Mirror(11, silent), Mirror(12, silent), Mirror(13, silent)}));
    const std::string manifest = test::ManifestFor(payload_, {Url(11), Url(12), Url(13)});
    g_latch.Arm("Download_CheckPing: ID(0)");
    GetLog()->SetLineHook(&NoteLine);
    EngineRun run;
    ASSERT_EQ(run->StartWithManifestText(manifest.c_str(), manifest.size(), savePath_), S_OK);
    ASSERT_TRUE(g_latch.Wait(std::chrono::seconds(10)));
    EXPECT_EQ(run->Stop(), S_OK);
    EXPECT_TRUE(run.WaitFor(3000, true)) << "the checks went on after Stop";
    Outcome outcome = run.Collect();
    GetLog()->SetLineHook(nullptr);
    ExpectStopped(outcome);
    EXPECT_TRUE(outcome.used.empty());
    int heads = 0;
    for (const auto& request : farm_.Requests()) {
        EXPECT_FALSE(IsPayloadGet(request));
        heads += request.method == "HEAD" ? 1 : 0;
    }
    EXPECT_LE(heads, 1);  // the remaining mirrors were not probed
}

// Stops the engine from within the completion check, right before the final
// verification, and holds the check until Stop's end callback has come.
struct StopAtCheck {
    std::atomic<EngineRun*> target{nullptr};
    std::mutex lock;
    std::condition_variable changed;
    std::thread::id checker;
    bool checkReturned = false;
};
StopAtCheck g_stopAtCheck;

int StopAtTheFinalCheck(const char* message) {
    if (std::strncmp(message, "Download_CheckHash : start.", 27) == 0) {
        if (EngineRun* run = g_stopAtCheck.target.exchange(nullptr)) {
            {
                std::lock_guard<std::mutex> guard(g_stopAtCheck.lock);
                g_stopAtCheck.checker = std::this_thread::get_id();
            }
            (*run)->Stop();
            run->WaitFor(10000, true);  // the dispatcher ends the run meanwhile
        }
        return 0;
    }
    // The checking transfer thread logs its end once the check has returned.
    std::lock_guard<std::mutex> guard(g_stopAtCheck.lock);
    if (g_stopAtCheck.checker == std::this_thread::get_id() &&
        std::strncmp(message, "Download_Internal", 17) == 0) {
        g_stopAtCheck.checkReturned = true;
        g_stopAtCheck.changed.notify_all();
    }
    return 0;
}

// A Stop that lands while the last transfer verifies the (complete) file: the
// run ends as stopped, and the check that passes afterwards changes nothing.
TEST_F(EngineFaultTest, StopDuringTheFinalCheckKeepsStatusAndCallbackTogether) {
    StartFarm(json::array({Mirror(11), Mirror(12)}));
    const std::string manifest = test::ManifestFor(payload_, {Url(11), Url(12)});
    EngineRun run;
    {
        std::lock_guard<std::mutex> guard(g_stopAtCheck.lock);
        g_stopAtCheck.checker = std::thread::id();
        g_stopAtCheck.checkReturned = false;
    }
    g_stopAtCheck.target = &run;
    GetLog()->SetLineHook(&StopAtTheFinalCheck);
    ASSERT_EQ(run->StartWithManifestText(manifest.c_str(), manifest.size(), savePath_), S_OK);
    ASSERT_TRUE(run.WaitFor(kEndTimeoutMs, true));
    {
        std::unique_lock<std::mutex> guard(g_stopAtCheck.lock);
        EXPECT_TRUE(g_stopAtCheck.changed.wait_for(guard, std::chrono::seconds(10),
                                                   [] { return g_stopAtCheck.checkReturned; }));
    }
    Outcome outcome = run.Collect();
    GetLog()->SetLineHook(nullptr);
    EXPECT_EQ(g_stopAtCheck.target.exchange(nullptr), nullptr) << "the final check never started";
    ExpectStopped(outcome);
}

// A manifest server that trickles one byte a second never trips libcurl's
// low-speed limit; Stop still ends the download (and the engine) at once.
TEST_F(EngineFaultTest, StopInterruptsATricklingManifestDownload) {
    const std::string manifestUrl =
        ServeManifest(test::ManifestFor(payload_, {"http://127.0.0.1/download/x"}), {{"bandwidth_bps", 1}});
    ASSERT_FALSE(manifestUrl.empty());
    g_latch.Arm("Download_GetDownloadFileLenth");
    GetLog()->SetLineHook(&NoteLine);
    EngineRun run;
    ASSERT_EQ(run->StartWithManifestUrl(manifestUrl, savePath_), S_OK);
    ASSERT_TRUE(g_latch.Wait(std::chrono::seconds(10)));
    // The GET is under way: the host has its request and trickles the answer.
    ASSERT_TRUE(manifestHost_.WaitForArrival(
        [](const test::SimRequest& request) {
            return request.method == "GET" && request.path == "/download/manifest.xml";
        },
        10000));
    EXPECT_EQ(run->Stop(), S_OK);
    EXPECT_TRUE(run.WaitFor(3000, true)) << "the manifest download went on after Stop";
    const auto begin = std::chrono::steady_clock::now();
    Outcome outcome = run.Collect();  // includes the engine's destruction
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(3));
    GetLog()->SetLineHook(nullptr);
    ExpectStopped(outcome);
}

}  // namespace
}  // namespace lm::enginetest
