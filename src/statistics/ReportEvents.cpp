/*
 * Composes the start and finish reports, posts them and tries again until the server accepts one
 * or the attempts run out. An attempt stamps the record, obtains the user data, builds the JSON
 * envelope and hands it to PostReport; a false result, also given for a caught exception, makes
 * the thread routine pause and retry. User data fetched on the way is stored in the record, so the
 * finish report fetches only when none is there. The finish side carries one deadline through
 * waiting, fetching and posting, while the start side is limited by its attempt count.
 */
#include "statistics/ReportEvents.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "config/DebugSettings.h"
#include "statistics/BoundedJson.h"
#include "statistics/InstallReport.h"
#include "statistics/LogArchive.h"
#include "statistics/ReportKeys.h"
#include "system/JFile.h"
#include "system/Platform.h"

namespace lm {

namespace {

using nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

void PauseMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Sleeps `milliseconds`, or until the deadline when that comes first.
void PauseBefore(int milliseconds, Clock::time_point deadline) {
    // A deadline already past puts this time in the past too, so the sleep returns at once. With
    // 500 ms asked for and 200 ms left, it sleeps 200 ms.
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(milliseconds);
    std::this_thread::sleep_until(std::min(until, deadline));
}

// The upload's file name (the product's own ASCII name, "installEx.zip").
std::string FileNameOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return platform::WideToAnsi(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

bool IsAccepted(const std::string& body) {
    ordered_json answer = ParseBoundedJson(body);
    if (!answer.is_object())
        return false;
    auto result = answer.find("result");
    if (result == answer.end() || !result->is_object())
        return false;
    // The type is tested before get<bool>, which throws on anything but a boolean; "res": 1 and
    // "res": "true" therefore count as a refusal.
    auto res = result->find("res");
    return res != result->end() && res->is_boolean() && res->get<bool>();
}

}  // namespace

bool PostReport(const std::string& url, const std::string& channel, const std::string& json,
                const std::string& uploadType, const std::wstring& filePath, const PostLimits& limits) {
    try {
        std::vector<FormField> fields{{"index", channel, {}}, {"json_data", json, {}}};
        std::string fileBytes;
        // With an empty path or an unreadable file both upload fields are left out, and the report
        // is still posted without the archive.
        if (!filePath.empty() && ReadFileBytes(filePath, &fileBytes)) {
            fields.push_back({"upload_type", uploadType, {}});
            fields.push_back({"upload_file", std::move(fileBytes), FileNameOf(filePath)});
        }
        HttpAnswer answer = PostForm(url + "?index=" + channel, fields, limits);
        return answer.transferred && IsAccepted(answer.body);
    } catch (const std::exception&) {
        return false;
    }
}

void InstallReport::BeginStartReport() {
    startTime_ = Now();
}

std::string InstallReport::BeginFinishReport(const FinishOptions& options) {
    // Without elevation facts the earlier uacCancelled_ stays as it is. With them, the run counts
    // as cancelled when neither the dialog nor the elevation was continued.
    if (options.elevationFactsPresent) {
        uacCancelled_ = !options.elevationDialogContinued && !options.elevationContinued;
    }
    const std::string status = GetInstallStatus();
    const uint32_t now = Now();
    // A download that never started keeps both stamps at 0 (a duration of 0).
    if (downloadEnd_ == 0 && downloadStart_ != 0)
        downloadEnd_ = now;
    // Runs once per attempt, so a retry moves finishTime_ forward, while a downloadEnd_ that is
    // already set keeps its first stamp.
    finishTime_ = now;
    return status;
}

std::string InstallReport::FetchAndKeepUserData(Deadline answerBy) {
    std::string userData = FetchUserData(identity_.webDomain, identity_.clientId, identity_.productId,
                                         identity_.x64Edition, answerBy);
    Store(userData_, userData);
    return userData;
}

bool InstallReport::SendStartReport() {
    try {
        // A retry stamps startTime_ again, so it ends up holding the time of the last attempt.
        BeginStartReport();
        const std::string userData = FetchAndKeepUserData();
        const std::string envelope = ComposeEnvelope(userData, BuildAppSection(), BuildStartSection());
        return PostReport(identity_.reportUrl, keys::kCommonSoftInstall, envelope, std::string(),
                          std::wstring(), timings_.post);
    } catch (const std::exception&) {
        return false;
    }
}

bool InstallReport::SendFinishReport(const FinishOptions& options) {
    return SendFinishReport(options, Deadline::max());
}

bool InstallReport::SendFinishReport(const FinishOptions& options, Deadline deadline) {
    try {
        if (Clock::now() >= deadline)
            return false;
        const std::string status = BeginFinishReport(options);
        std::string userData = UserData();
        if (userData.empty()) {
            // Leave the post its whole time limit.
            const auto postTime = std::chrono::milliseconds(timings_.post.totalTimeoutMs);
            // Deadline::max() means no limit and is passed on unchanged. Otherwise, with 12 s left
            // and a post timeout of 5 s, the fetch gets 7 s.
            userData = FetchAndKeepUserData(deadline == Deadline::max() ? deadline : deadline - postTime);
        }
        const std::string envelope =
            ComposeEnvelope(userData, BuildAppSection(), BuildFinishSection(options, status));

        const bool keepArchive = TestTokenFromCookies();  // read afresh at each use
        const bool withArchive = status == keys::kStatusInstallFail || status == keys::kStatusDownloadFail ||
                                 (TokenMissing() && CookieTokenCode() != 0) || keepArchive;
        const std::wstring archive = withArchive ? BuildLogArchive(*this) : std::wstring();
        // Cut after the archive is packed, so that the post itself ends by the deadline.
        PostLimits limits = timings_.post;
        // When FitPostLimits returns false, the post is skipped and the attempt counts as failed.
        // The status word doubles as the upload type.
        const bool accepted =
            FitPostLimits(deadline, &limits) &&
            PostReport(identity_.reportUrl, keys::kCommonSoftInstall, envelope, status, archive, limits);
        // The archive is packed anew for each attempt that needs one, so it is removed after the
        // post whether or not the server accepted it, unless the cookie test token asks to keep
        // it.
        if (withArchive && !keepArchive)
            platform::RemoveFile(archive);
        return accepted;
    } catch (const std::exception&) {
        return false;
    }
}

void StartReportThread(InstallReport* report) {
    if (!report)
        return;
    for (int attempt = 0; attempt < kReportAttempts; ++attempt) {
        if (report->SendStartReport())
            return;
        PauseMs(report->Timings().attemptPauseMs);
    }
}

void FinishReportThread(IFinishReportHost* host) {
    if (!host)
        return;
    host->SetFinishReportDone(false);
    InstallReport* report = host->GetInstallReport();
    const ReportTimings timings = report ? report->Timings() : ReportTimings{};
    // Fixed before the cookie wait, so waiting uses up time for the attempts: 60 rounds of 500 ms
    // take 30 s of a 60 s deadline.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timings.finishDeadlineMs);
    for (int round = 0;
         round < timings.cookieWaitRounds && !host->IsCookieStepFinished() && Clock::now() < deadline;
         ++round) {
        PauseBefore(timings.cookieWaitPauseMs, deadline);
    }
    if (report) {
        // Read once, after the cookie wait, so that all attempts report the same facts.
        const FinishOptions options = host->GetFinishOptions();
        for (int attempt = 0; attempt < kReportAttempts && Clock::now() < deadline; ++attempt) {
            if (report->SendFinishReport(options, deadline))
                break;
            PauseBefore(timings.attemptPauseMs, deadline);
        }
    }
    // Reached also without a record and after the last failed attempt; the close handler polls
    // this flag and would otherwise go on waiting.
    host->SetFinishReportDone(true);
}

}  // namespace lm
