// The token side of the statistics record: what the user token service found
// (user data, token missing, the cookie query's result), kept in the record so
// that both reports can send it. InstallReport derives from it and shares its lock.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

namespace lm {

// Bits of the cookie flags.
constexpr uint32_t kKavrixCookieFound = 0x1;
constexpr uint32_t kMarlowindCookieFound = 0x2;

class UserTokenState {
public:
    UserTokenState() = default;
    UserTokenState(const UserTokenState&) = delete;
    UserTokenState& operator=(const UserTokenState&) = delete;

    // Asks the user token service for the user data of this machine and returns
    // its text (empty when the service failed and nothing was cached). Stores
    // the arguments, sets the service-done flag, sets token missing when no token
    // came back, and makes the token the process-wide one. Blocks until the
    // service's worker has finished (bounded by its three 20-second attempts and
    // by `answerBy`). Once a fetch of this record came back empty, later calls
    // return an empty text at once: a service that did not answer is not asked
    // again in the same run, so the reports' retries stay short.
    std::string FetchUserData(
        const std::string& webDomain, const std::string& clientId, const std::string& productId,
        bool x64Edition,
        std::chrono::steady_clock::time_point answerBy = std::chrono::steady_clock::time_point::max());
    bool UserDataFetchFailed() const { return userDataFetchFailed_; }

    // The cookie-token query for an installation folder (narrow, with a trailing
    // separator). Always ends by marking the cookie step done; logs its result.
    void GetTokenFromCookies(const std::string& folder);

    // Stores the cookie query's code and flags, then marks the cookie step done.
    void SetCookieResult(int32_t code, uint32_t flags);

    void SetAppFrom(const std::string& appFrom) { Store(appFrom_, appFrom); }
    std::string AppFrom() const { return Load(appFrom_); }

    bool TokenServiceDone() const { return tokenServiceDone_; }
    bool TokenMissing() const { return tokenMissing_; }
    int32_t CookieTokenCode() const { return cookieTokenCode_; }
    uint32_t CookieFlags() const { return cookieFlags_; }
    bool CookieStepDone() const { return cookieStepDone_; }

    // Address of the user-profile API for FetchUserData; empty (the default)
    // means the build's host. Tests and the demo point it at the stand-in.
    void SetUserApiUrl(const std::string& url) { Store(userApiUrl_, url); }

protected:
    // The record's one lock for texts and lists (InstallReport uses it too).
    mutable std::mutex lock_;

    // A copy of one text field of the record, and its replacement, under lock_.
    std::string Load(const std::string& field) const {
        std::lock_guard<std::mutex> guard(lock_);
        return field;
    }
    void Store(std::string& field, const std::string& value) {
        std::lock_guard<std::mutex> guard(lock_);
        field = value;
    }

private:
    std::string UserApiUrl() const { return Load(userApiUrl_); }

    // Copies made when the token service runs (guarded by lock_).
    std::string tokenWebDomain_;
    std::string tokenClientId_;
    std::string tokenProductId_;
    std::string appFrom_;
    std::string userApiUrl_;
    std::atomic<bool> tokenX64Edition_{false};

    std::atomic<bool> tokenServiceDone_{false};
    std::atomic<bool> userDataFetchFailed_{false};
    std::atomic<bool> tokenMissing_{false};
    std::atomic<int32_t> cookieTokenCode_{0};
    std::atomic<uint32_t> cookieFlags_{0};
    std::atomic<bool> cookieStepDone_{false};
};

}  // namespace lm
