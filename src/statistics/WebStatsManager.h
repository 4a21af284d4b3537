// The user token service: asks the maker's user-profile API which user account
// belongs to this machine and keeps the answer (the "user data", a JSON text)
// for the reports; the user's token goes into the query strings of the web
// pages the installer opens. The network work runs on the service's own worker
// thread; a Base64 cache file can keep the answer between runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace lm {

struct WebStatsConfig {
    std::string productId;  // sent as "app_id"
    std::string platform;   // "x64" or "x86", sent as "app_platform"
    std::string email;
    std::string machineId;
    std::string domain;
    // Prefix of the cache file path, used as it is (no separator added). Empty
    // (as the setup passes it): no cache file is read or written, because the
    // current directory (usually Downloads) is no place to trust a file from.
    std::string cacheDirectory;
    std::string region;  // "JPN", "GER" or "ENU"
    bool writeCache = false;
    bool testServer = false;
    // Full address of the user-profile API; empty: the build's host (the test
    // host when testServer is set) with "/api/user/info". Tests point it at a stand-in.
    std::string apiUrl;
    // The request's attempts end by this moment (each is bounded anyway); the
    // close sequence uses it to keep its one deadline.
    std::chrono::steady_clock::time_point answerBy = std::chrono::steady_clock::time_point::max();
    // The day the cache's age is counted to and its "update_time" written as, in
    // the cache's own form ("2024-Mar-07"); empty or unreadable: the local day.
    // Tests fix it, so that no run across midnight changes their answers.
    std::string today;
};

// printf-style sink for every message of the service (the setup passes WriteLog).
using WebStatsLogFn = void (*)(const char* format, ...);

// Name of the cache file under the cache directory.
constexpr char kUserDataCacheName[] = "65518339-F04A-4B70-839E-FD168961FDV1";

// Operations in the interface's slot order.
class IWebStatsManager {
public:
    virtual bool Init() = 0;
    virtual void SetLogCallback(WebStatsLogFn log) = 0;
    // Not used by this installer; does nothing.
    virtual void SetEmail(const std::string& email) = 0;
    // Starts a worker running the version check (not forced) and makes it the current worker.
    virtual void StartCheckNewVersion() = 0;
    virtual std::string GetUserInfo() = 0;
    virtual bool IsAvailable(int ignored) = 0;
    // Joins every worker this service started.
    virtual bool JoinAll() = 0;
    // True when there is no current worker or it has ended; waits at most 1 ms.
    virtual bool IsCheckDone() = 0;
    // "user_info"."token_id" of the user data; empty when not JSON or missing.
    virtual std::string GetTokenId() = 0;
    // The browser-cookie token query: answers 0 and leaves the flags unchanged in this installer.
    virtual int32_t GetCookieToken(const std::string& folder, int reserved, uint32_t* cookieFlags) = 0;
    // Not used by this installer; does nothing.
    virtual void StartTokenUpload() = 0;

protected:
    // No virtual destructor by design: the shared pointer deletes the concrete class.
    ~IWebStatsManager() = default;
};

// Makes a service (loading the cache file, if any). False when none could be made.
bool CreateWebStatsManager(const WebStatsConfig& config, std::shared_ptr<IWebStatsManager>* out);

// The last token obtained, process-wide; the controller puts it into web page addresses.
std::string GetCurrentUserToken();
void SetCurrentUserToken(const std::string& token);

}  // namespace lm
