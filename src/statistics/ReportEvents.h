// The two report events of a run and their post. The start report goes out
// shortly after the window initialises; the finish report while the setup
// closes, with the log archive when the run failed. Each event makes up to ten
// attempts, 500 ms apart; every attempt is bounded (ReportTimings::post), and
// the finish report as a whole ends by one deadline (finishDeadlineMs after the
// close sequence starts it), so silent services cannot hold the close.
#pragma once

#include <string>

#include "statistics/HttpClient.h"
#include "statistics/ReportTypes.h"

namespace lm {

class InstallReport;

constexpr int kReportAttempts = 10;

// What the finish report needs from the setup controller, which implements it.
class IFinishReportHost {
public:
    // The record; null when none was made (nothing is sent then).
    virtual InstallReport* GetInstallReport() = 0;
    // The controller's cookie-step-finished flag (set while no cookie step runs).
    virtual bool IsCookieStepFinished() = 0;
    // The controller's facts for the finish report; close way "other" when it has none.
    virtual FinishOptions GetFinishOptions() = 0;
    // The close handler polls this to know when the process may end.
    virtual void SetFinishReportDone(bool done) = 0;

protected:
    ~IFinishReportHost() = default;
};

// Thread routine: up to ten attempts of the start report. Does nothing without a record.
void StartReportThread(InstallReport* report);

// Thread routine of the close sequence: clears the done flag, waits for the
// cookie step (at most 60 × 500 ms), makes up to ten attempts of the finish
// report and sets the done flag again; all of it within the record's
// finishDeadlineMs (60 s), also when neither service answers.
void FinishReportThread(IFinishReportHost* host);

// One multipart post to url + "?index=" + channel with the fields "index" and
// "json_data", and "upload_type" plus "upload_file" when a file exists at
// filePath. True only when the answer is JSON with "result"."res" = true.
bool PostReport(const std::string& url, const std::string& channel, const std::string& json,
                const std::string& uploadType, const std::wstring& filePath, const PostLimits& limits = {});

}  // namespace lm
