/*
 * Runs the user token service for the record and turns its outcome into fields and flags that
 * other threads can read. FetchUserData opens a service, waits for its worker and publishes the
 * token; GetTokenFromCookies opens a second service from the arguments the fetch stored, which are
 * empty if no fetch ran. Texts are guarded by lock_, flags are atomics, and lock_ is not held
 * while a service is opened or waited for.
 */
#include "statistics/UserTokenState.h"

#include <chrono>
#include <memory>
#include <thread>

#include "system/Log.h"
#include "statistics/MachineId.h"
#include "statistics/UserDataRules.h"
#include "statistics/WebStatsManager.h"
#include "system/Platform.h"

namespace lm {

namespace {

constexpr auto kCheckPollInterval = std::chrono::milliseconds(200);

// A service for the record's facts with the setup's log attached; null when
// none could be made or it did not start.
std::shared_ptr<IWebStatsManager> OpenService(
    const std::string& webDomain, const std::string& productId, bool x64Edition, const std::string& apiUrl,
    std::chrono::steady_clock::time_point answerBy = std::chrono::steady_clock::time_point::max()) {
    // cacheDirectory and writeCache keep their defaults, so this service touches no cache file and
    // starts with empty user data.
    WebStatsConfig config;
    config.productId = productId;
    config.platform = x64Edition ? "x64" : "x86";
    config.machineId = GetMachineId();
    config.domain = webDomain;
    config.region = RegionForLanguage(platform::SystemDefaultLangId());
    config.apiUrl = apiUrl;
    config.answerBy = answerBy;
    std::shared_ptr<IWebStatsManager> service;
    if (!CreateWebStatsManager(config, &service))
        return nullptr;
    service->SetLogCallback(WriteLog);
    if (!service->Init())
        return nullptr;
    return service;
}

}  // namespace

std::string UserTokenState::FetchUserData(const std::string& webDomain, const std::string& clientId,
                                          const std::string& productId, bool x64Edition,
                                          std::chrono::steady_clock::time_point answerBy) {
    {
        // Stored before the early returns, because the cookie step uses these values even after a
        // failed fetch. The scope must end before UserApiUrl(), which takes lock_ again:
        // std::mutex is not recursive.
        std::lock_guard<std::mutex> guard(lock_);
        tokenWebDomain_ = webDomain;
        tokenClientId_ = clientId;
        tokenProductId_ = productId;
    }
    tokenX64Edition_ = x64Edition;
    if (userDataFetchFailed_)
        return {};

    std::shared_ptr<IWebStatsManager> service =
        OpenService(webDomain, productId, x64Edition, UserApiUrl(), answerBy);
    if (!service) {
        userDataFetchFailed_ = true;
        return {};
    }

    service->StartCheckNewVersion();
    // If no worker could be started, IsCheckDone() is true at once and the text stays empty. An
    // answer after 450 ms is noticed by the fourth poll, at about 600 ms.
    while (!service->IsCheckDone())
        std::this_thread::sleep_for(kCheckPollInterval);

    std::string text = service->GetUserInfo();
    tokenServiceDone_ = true;
    std::string token = service->GetTokenId();
    SetCurrentUserToken(token);
    service->JoinAll();
    // A text without a token sets only this flag, so a later fetch still asks the service.
    if (token.empty())
        tokenMissing_ = true;
    if (text.empty())
        userDataFetchFailed_ = true;
    return text;
}

void UserTokenState::GetTokenFromCookies(const std::string& folder) {
    std::string webDomain;
    std::string productId;
    {
        std::lock_guard<std::mutex> guard(lock_);
        webDomain = tokenWebDomain_;
        productId = tokenProductId_;
    }
    int32_t code = cookieTokenCode_;
    uint32_t flags = cookieFlags_;
    if (auto service = OpenService(webDomain, productId, tokenX64Edition_, UserApiUrl()))
        code = service->GetCookieToken(folder, 0, &flags);
    SetCookieResult(code, flags);  // also when no service could be made
    WriteLog("Get Token From Cookies return: %d \n", static_cast<int>(code));
}

void UserTokenState::SetCookieResult(int32_t code, uint32_t flags) {
    cookieTokenCode_ = code;
    cookieFlags_ = flags;
    cookieStepDone_ = true;  // last: a reader that sees it also sees the code and flags
}

}  // namespace lm
