// The statistics record of one setup run. The controller feeds it facts as the
// run goes on (setters); the report events turn it into the JSON sections of
// the start and finish reports. Texts and the download outcome are guarded by
// the record's one lock; every other scalar is atomic, because the dialog
// thread, the download supervisor and the report threads all touch the record
// at once.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "statistics/HttpClient.h"
#include "statistics/ReportTypes.h"
#include "statistics/UserTokenState.h"

namespace lm {

// The values fixed when the controller creates the record.
struct ReportIdentity {
    std::string reportUrl;  // the statistics endpoint, without the "?index=" query
    std::string uuid;       // this run, from NewRunId
    std::string productId;
    std::string option;
    std::string source;
    std::string version;
    std::wstring logPath;  // installEx.log in the product's log folder
    std::string webDomain;
    std::string clientId;
    std::string productName;
    std::string userEmail;
    std::string installType;  // "new", "reinstall" or "overwrite"
    bool x64Edition = false;
    bool system64 = false;
    bool silent = false;
};

// Pacing of the report events. The defaults are the product's; tests shorten them.
struct ReportTimings {
    PostLimits post;  // bound of every report post
    int attemptPauseMs = 500;
    int cookieWaitRounds = 60;
    int cookieWaitPauseMs = 500;
    // The whole finish report (cookie wait, user data, attempts) ends this long
    // after the close sequence starts it, whatever the services do: the window
    // is hidden by then and the user waits for nothing they can see.
    int finishDeadlineMs = 60000;
};

// What the record otherwise asks the system for when it builds a report. A
// test fixes them so that its report can be compared with literal text; an
// empty value leaves the system's answer.
struct ReportSystemFacts {
    std::string machineId;
    std::string systemVersion;   // "win10"
    std::string language;        // the window's language code, "ENU"
    std::string systemLanguage;  // the user's locale language, "English"
};

class InstallReport : public UserTokenState {
public:
    using Json = nlohmann::ordered_json;
    using SecondsClock = uint32_t (*)();
    using LocalTimeClock = std::string (*)();

    // Also reads the system language (the English name of the user's locale language).
    explicit InstallReport(const ReportIdentity& identity);

    // Setters of the controller; each takes effect at once.
    void MarkInstallClicked();
    void MarkDownloadStarted();
    void SetProgress(int32_t percent, int32_t speed, int32_t averageSpeed, bool cdn);
    void SetDownloadResult(const DownloadOutcome& outcome);
    void MarkInstallRunning();
    void SetInstallResult(bool ok, int32_t code, const std::string& message, bool showThankyou);

    // The outcome word of the run. A cancelled download or installation has its
    // end time stamped on every call, so its duration runs up to the last question.
    std::string GetInstallStatus();

    Json BuildAppSection() const;
    // Waits for the cookie step first (at most cookieWaitRounds × cookieWaitPauseMs).
    Json BuildStartSection();
    Json BuildFinishSection(const FinishOptions& options);
    // The same with the status already decided, so one finish report never
    // names two outcomes (the install may end while the user data is fetched).
    Json BuildFinishSection(const FinishOptions& options, const std::string& status);
    Json BuildUserInfoSection(const std::string& email, const std::string& token) const;

    // The posted text: the user data's members, the fallback "user_info" when
    // they hold none, then "app" (with "install_way") and "install"; compact.
    std::string ComposeEnvelope(const std::string& userData, Json app, Json install) const;

    using Deadline = std::chrono::steady_clock::time_point;

    // One attempt each; true when the server accepted the post.
    bool SendStartReport();
    bool SendFinishReport(const FinishOptions& options);
    // The same within a deadline: the user data, when it still has to be
    // fetched, must come one post's time limit before it, and the post is cut
    // to end by it. False at once when the deadline has passed.
    bool SendFinishReport(const FinishOptions& options, Deadline deadline);

    // The first steps of the two events, before any network work: the start
    // report stamps its start time; the finish report derives "uac cancelled"
    // from the elevation facts, takes the status and stamps the finish time (and
    // the download end when a started download has none). Returns the status.
    void BeginStartReport();
    std::string BeginFinishReport(const FinishOptions& options);

    const ReportIdentity& Identity() const { return identity_; }
    const std::string& SystemLanguage() const { return systemLanguage_; }
    std::string UserData() const { return Load(userData_); }

    const ReportTimings& Timings() const { return timings_; }
    // Test seams; call before any other thread uses the record.
    void SetTimings(const ReportTimings& timings) { timings_ = timings; }
    void SetClock(SecondsClock seconds, LocalTimeClock localTime);
    void SetSystemFacts(const ReportSystemFacts& facts);

private:
    uint32_t Now() const;
    std::string LocalTime() const;
    std::string MachineId() const;
    std::string SystemVersion() const;
    std::string Language() const;
    // FetchUserData with the record's identity; the result is kept as the user data.
    std::string FetchAndKeepUserData(Deadline answerBy = Deadline::max());
    Json MirrorArray(const std::vector<MirrorInfo>& mirrors, bool used) const;

    const ReportIdentity identity_;
    std::string systemLanguage_;
    ReportSystemFacts fixedFacts_;
    ReportTimings timings_;
    SecondsClock secondsClock_ = nullptr;
    LocalTimeClock localTimeClock_ = nullptr;

    // Guarded by lock_.
    std::string userData_;
    std::string installErrorText_;
    DownloadOutcome download_;  // as SetDownloadResult received it

    std::atomic<int32_t> installErrorCode_{0};
    std::atomic<bool> amazonDownload_{false};
    std::atomic<bool> showThankyou_{false};
    std::atomic<bool> installOk_{false};
    std::atomic<bool> installClicked_{false};
    std::atomic<bool> installing_{false};
    std::atomic<bool> uacCancelled_{false};
    std::atomic<bool> downloadEnded_{false};
    std::atomic<int32_t> progressRate_{0};
    std::atomic<int32_t> speed_{0};
    std::atomic<int32_t> averageSpeed_{0};
    // Whole seconds of the tick counter; 0 means not set.
    std::atomic<uint32_t> startTime_{0};
    std::atomic<uint32_t> finishTime_{0};
    std::atomic<uint32_t> downloadStart_{0};
    std::atomic<uint32_t> downloadEnd_{0};
    std::atomic<int32_t> downloadSeconds_{-1};  // the outcome's own measure; -1: end - start
    std::atomic<uint32_t> installStart_{0};
    std::atomic<uint32_t> installEnd_{0};
};

}  // namespace lm
