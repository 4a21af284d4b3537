/*
 * Fetches the user data over HTTP on a worker thread, holds it as JSON text and can mirror it to a
 * Base64 cache file. The constructor loads the cache, StartCheckNewVersion launches
 * CheckNewVersion, and that posts the request, checks the answer and replaces the text unless the
 * cached one is still good. Callers poll IsCheckDone, then read the text or its token. Where the
 * file and data locks nest, the file lock comes first; keep that order, or two services could
 * deadlock.
 */
#include "statistics/WebStatsManager.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "statistics/Base64.h"
#include "statistics/BoundedJson.h"
#include "statistics/HttpClient.h"
#include "statistics/UserDataRules.h"
#include "system/JFile.h"
#include "system/Platform.h"

namespace lm {

namespace {

using nlohmann::ordered_json;

constexpr char kSourceName[] = "WebStatsManager.cpp";
// With the timeout below, the attempts of one request take at most 3 x 20 s = 60 s, or less when
// answerBy comes sooner.
constexpr int kPostAttempts = 3;
constexpr long kPostTimeoutMs = 20000;

// The largest cache file: the Base64 text of the largest user data.
constexpr size_t kMaxCacheFileBytes = (kMaxJsonTextBytes + 2) / 3 * 4;

// Process-wide: every service object shares the cache file and user data
// locks, and the last token obtained is kept under its own lock.
struct SharedState {
    std::mutex cacheFile;
    std::mutex userData;
    std::mutex tokenLock;
    std::string token;
};
SharedState& Shared() {
    // Never destroyed: the start report's thread may still use it while the
    // process exits.
    static SharedState* state = new SharedState();
    return *state;
}

class WebStatsManager final : public IWebStatsManager {
public:
    // The cache is loaded before any worker exists, so a check has the old data to compare with.
    explicit WebStatsManager(const WebStatsConfig& config) : config_(config) { LoadCache(); }
    // Workers hold a raw this pointer, so they must end before the members go away; destroying a
    // joinable std::thread would also terminate the process.
    ~WebStatsManager() { JoinAll(); }
    WebStatsManager(const WebStatsManager&) = delete;
    WebStatsManager& operator=(const WebStatsManager&) = delete;

    bool Init() override { return true; }
    void SetLogCallback(WebStatsLogFn log) override { log_ = log; }
    void SetEmail(const std::string&) override {}

    void StartCheckNewVersion() override {
        std::lock_guard<std::mutex> guard(workersLock_);
        try {
            auto worker = std::make_unique<Worker>();
            // The future must be taken before the task is moved into the thread. It lets
            // IsCheckDone test for the end without blocking in join().
            std::packaged_task<void()> task([this] { CheckNewVersion(false); });
            worker->finished = task.get_future();
            worker->thread = std::thread(std::move(task));
            workers_.push_back(std::move(worker));
            // Points at the heap object, so growth of the vector does not invalidate it. After a
            // second start only the newer worker is polled; JoinAll still waits for both.
            current_ = workers_.back().get();
        } catch (const std::exception& e) {
            Log("Error: WebStatsManager catch exception!! %s %s %d\n", e.what(), kSourceName, __LINE__);
        }
    }

    std::string GetUserInfo() override {
        std::lock_guard<std::mutex> guard(Shared().userData);
        return userData_;
    }

    bool IsAvailable(int) override { return true; }

    bool JoinAll() override {
        // The lock is held through the joins. That cannot deadlock as long as the code run by a
        // worker does not take workersLock_.
        std::lock_guard<std::mutex> guard(workersLock_);
        for (auto& worker : workers_) {
            if (worker->thread.joinable())
                worker->thread.join();
        }
        workers_.clear();
        current_ = nullptr;
        return true;
    }

    bool IsCheckDone() override {
        std::lock_guard<std::mutex> guard(workersLock_);
        // A worker joined by an earlier call is no longer joinable, so repeated calls keep
        // answering true.
        if (!current_ || !current_->thread.joinable())
            return true;
        if (current_->finished.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            return false;
        current_->thread.join();  // the task has returned; the thread ends at once
        return true;
    }

    std::string GetTokenId() override { return TokenIdOf(GetUserInfo()); }

    int32_t GetCookieToken(const std::string&, int, uint32_t*) override { return 0; }

    void StartTokenUpload() override {}

private:
    struct Worker {
        std::thread thread;
        std::future<void> finished;
    };

    // The arguments go through a C variadic call, so strings must be passed as c_str(), not as
    // std::string. Without a callback the message is dropped.
    template <typename... Args>
    void Log(const char* format, Args... args) const {
        if (WebStatsLogFn log = log_.load())
            log(format, args...);
    }

    std::string CachePath() const { return config_.cacheDirectory + kUserDataCacheName; }

    // An explicit apiUrl wins over testServer, which only chooses between the two built-in hosts.
    std::string ApiUrl() const {
        if (!config_.apiUrl.empty())
            return config_.apiUrl;
        return std::string(LUMETRA_SECURE_SCHEME) + "://" +
               (config_.testServer ? LUMETRA_USER_API_TEST_HOST : LUMETRA_USER_API_HOST) + "/api/user/info";
    }

    void LoadCache() {
        if (config_.cacheDirectory.empty())
            return;
        const std::wstring path = platform::AnsiToWide(CachePath());
        if (!platform::PathExists(path))
            return;
        std::lock_guard<std::mutex> guard(Shared().cacheFile);
        std::string text;
        if (!ReadFileBytes(path, &text, kMaxCacheFileBytes)) {
            Log("Error: open file failed!\n");  // no callback is set yet: nothing is written
            return;
        }
        // A damaged cache counts as none: not Base64, or too large or too deeply
        // nested to be printed back safely.
        std::string decoded;
        if (!Base64Decode(text, &decoded))
            return;
        bool outOfBounds = false;
        // Only the bounds flag matters here; the parsed value is dropped and the decoded text
        // itself is kept.
        ParseBoundedJson(decoded, &outOfBounds);
        if (outOfBounds)
            return;
        std::lock_guard<std::mutex> dataGuard(Shared().userData);
        userData_ = std::move(decoded);
    }

    bool WriteCache() {
        // GetUserInfo() takes and releases the data lock before the file lock is taken, so the two
        // are not nested in the reverse of LoadCache's order.
        const std::string encoded = Base64Encode(GetUserInfo());
        std::lock_guard<std::mutex> guard(Shared().cacheFile);
        FILE* file = config_.cacheDirectory.empty()
                         ? nullptr
                         : platform::OpenFile(platform::AnsiToWide(CachePath()), "wb");
        if (!file) {
            Log("Error: write cache file failed!\n");
            return false;
        }
        bool written = std::fwrite(encoded.data(), 1, encoded.size(), file) == encoded.size();
        // fclose comes first in the condition so that the file is closed even after a short write.
        // Its result counts too, since buffered bytes may fail to reach the disk only then.
        return std::fclose(file) == 0 && written;
    }

    // Tries again only when the transfer itself failed; a reply that reports an error still ends
    // the loop and is judged by CheckNewVersion. On failure *answer is left untouched.
    bool PostJson(const std::string& url, const std::string& body, std::string* answer) {
        std::string lastError = "no time left";
        for (int attempt = 0; attempt < kPostAttempts; ++attempt) {
            PostLimits limits;
            limits.connectTimeoutMs = 0;
            limits.totalTimeoutMs = kPostTimeoutMs;
            // Limits are built afresh and fitted for each attempt, because earlier ones have used
            // up part of the time. If the first fit fails, the logged error is "no time left";
            // later it is the last attempt's error.
            if (!FitPostLimits(config_.answerBy, &limits))
                break;
            HttpAnswer reply = PostBody(url, body, {"Content-Type: application/json", "charsets: utf-8"},
                                        "utilities", limits);
            if (reply.transferred) {
                *answer = std::move(reply.body);
                return true;
            }
            lastError = reply.error;
        }
        Log("error curl post: %s\n", lastError.c_str());
        return false;
    }

    // Every early return leaves the previous user data in place, so a failed request never erases
    // a loaded cache.
    void CheckNewVersion(bool forced) {
        try {
            std::string answer;
            if (!PostJson(ApiUrl(), BuildUserProfileRequest(config_), &answer))
                return;

            // The answer is quoted in the log only with its token hidden, and cut short.
            ordered_json reply = ParseBoundedJson(answer);
            // A missing or non-integer cscode gives an empty optional, which differs from 0 and so
            // is refused like an error code.
            if (IntMember(reply, "cscode") != std::optional<int>(0)) {
                Log("Get cscode from Web stats failed, %s\n", AnswerForLog(answer).c_str());
                return;
            }
            auto data = reply.find("data");
            if (data == reply.end()) {
                Log("Get data from Web stats failed, %s\n", AnswerForLog(answer).c_str());
                return;
            }

            ordered_json cached = ParseBoundedJson(GetUserInfo());
            std::optional<int> newVersion = IntMember(*data, "api_version");
            std::optional<int> oldVersion = IntMember(cached, "api_version");
            // A missing version is logged as 0: a new version 5 with no cached data gives "5.0".
            Log("Check web api version,%d.%d\n", newVersion.value_or(0), oldVersion.value_or(0));
            if (!newVersion) {
                Log("Parse api version failed,%s\n", AnswerForLog(answer).c_str());
                return;
            }

            const boost::gregorian::date today =
                ParseCacheDate(config_.today).value_or(boost::gregorian::day_clock::local_day());
            // Keeping the data also keeps its old update_time, so its age runs from the day it was
            // stored. Data stamped 2024-Mar-07 stays through April 6 (30 days) and is replaced
            // from April 7, even with an equal version.
            if (KeepCachedUserData(cached, *newVersion, forced, today))
                return;

            (*data)["update_time"] = CacheDateText(today);
            {
                std::lock_guard<std::mutex> guard(Shared().userData);
                // Compact output; invalid UTF-8 is replaced, where the default handler would throw
                // and lose the answer.
                userData_ = data->dump(-1, ' ', false, ordered_json::error_handler_t::replace);
            }
            if (config_.writeCache) {
                // WriteCache reads the data under the same non-recursive lock, so the scope above
                // must have ended.
                bool written = WriteCache();
                Log("CheckNewVersion: Update cache file %s\n", written ? "success" : "failed");
            }
        } catch (const std::exception& e) {
            // Caught here because the packaged task would otherwise store the exception in a
            // future whose result is not read, leaving no trace in the log.
            Log("Error: WebStatsManager catch exception!! %s %s %d\n", e.what(), kSourceName, __LINE__);
        } catch (...) {
            Log("Error: WebStatsManager catch exception!! %s %d\n", kSourceName, __LINE__);
        }
    }

    // Constant after construction, so the worker reads it without a lock.
    const WebStatsConfig config_;
    std::string userData_;  // guarded by Shared().userData
    std::atomic<WebStatsLogFn> log_{nullptr};
    std::mutex workersLock_;
    std::vector<std::unique_ptr<Worker>> workers_;
    // Guarded by workersLock_, like workers_, which owns the object; null before the first start
    // and after JoinAll.
    Worker* current_ = nullptr;
};

}  // namespace

bool CreateWebStatsManager(const WebStatsConfig& config, std::shared_ptr<IWebStatsManager>* out) {
    if (!out)
        return false;
    try {
        *out = std::make_shared<WebStatsManager>(config);
        return true;
    } catch (const std::exception&) {
        // Drops whatever the caller's pointer held before, so a failure cannot be mistaken for a
        // usable service.
        out->reset();
        return false;
    }
}

std::string GetCurrentUserToken() {
    std::lock_guard<std::mutex> guard(Shared().tokenLock);
    return Shared().token;
}

void SetCurrentUserToken(const std::string& token) {
    std::lock_guard<std::mutex> guard(Shared().tokenLock);
    Shared().token = token;
}

}  // namespace lm
