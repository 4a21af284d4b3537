// The setup controller: the logic of the setup window (SetupDlg). It reads
// what is installed at the start, keeps the statistics record, routes the
// window's commands and timers, and closes the program. The work itself lives
// in its parts:
//   SetupFlow       the flow's one state; the only place that shows a page
//   InstallAttempt  one download and installer run ("Try Again" makes a new one)
//   FinishFacts     what the finish report tells of the run, behind one lock
//   FinishActions   the thank-you page, the product's start, the links
//
// It never sees a window: it drives the window through ISetupView and the
// system through SetupServices, and the window forwards its messages here.
//
// Threads and lifetimes. The window thread runs OnInitDialog, OnCommand,
// OnTimer and OnClose. Beside it run the attempt's thread, the token worker,
// the start report thread and the close worker. Only the attempt uses the
// window, and the close worker stops and joins it before the window ends; the
// other workers never touch the window and may outlive it (the process ends
// them), so the controller lives until the process ends.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "controller/FinishActions.h"
#include "controller/FinishFacts.h"
#include "controller/InstallAttempt.h"
#include "controller/InstallRules.h"
#include "controller/ProgressChannel.h"
#include "controller/ProgressModel.h"
#include "controller/SetupFlow.h"
#include "controller/SetupServices.h"
#include "controller/SetupView.h"
#include "config/LaunchOptions.h"
#include "statistics/ReportEvents.h"
#include "system/WorkerGroup.h"

namespace lm {

class IProductConfig;
class InstallReport;

struct ControllerConfig {
    std::shared_ptr<IProductConfig> profile;
    LaunchOptions launch;
    int countdownFrom = 30;  // the welcome countdown's first number
    // Bytes the install folder must have free (no step of this build sets it).
    uint64_t requiredBytes = 0;
    // How long the finish page stays before the automatic start of the product
    // (0 in the product; a test seam lets a demo show the page).
    uint32_t finishHoldMs = 0;
    // The statistics endpoint and the user-profile API instead of the build's
    // (test seams; empty: the build's).
    std::string reportUrl;
    std::string userApiUrl;
    // The subject name the full installer's signer must carry; empty: no check.
    std::string payloadSigner;
    // The full installer's progress channel; empty: the product's fixed name
    // (ProgressChannelName). Tests give each run its own, so parallel runs never share a block.
    std::wstring progressChannelName;
};

// A command the close worker posts when the finish report is out: the window
// thread then ends the dialog. No control has this id.
constexpr int kCmdCloseFinished = 0x7C10;

class SetupController : public IFinishReportHost {
public:
    SetupController(ISetupView& view, SetupServices services, ControllerConfig config);
    // Only for tests, after WaitForWorkers: the product never destroys it.
    ~SetupController();
    SetupController(const SetupController&) = delete;
    SetupController& operator=(const SetupController&) = delete;

    // ---- window thread
    void OnInitDialog();
    // True when the command was the controller's.
    bool OnCommand(int commandId);
    void OnTimer(int timerId);
    // WM_CLOSE: the close question where the flow asks one, then the close
    // sequence: the window hides, the close worker stops the attempt and sends
    // the finish report, and the dialog ends when it is done.
    void OnClose();

    // ---- any thread (painters, info view)
    ProgressSnapshot Progress() const;
    bool IsClosing() const { return flow_.IsClosing(); }
    FlowState State() const { return flow_.State(); }
    // Whether the attempt waits for the answer to the quit question.
    bool AttemptWaitsForAnswer() const { return flow_.WaitingForAnswer() > 0; }
    // Before a paint (any painting thread): on the download's page the
    // progress model takes its one look at the engine and the statistics
    // record gets its figures; then the values to paint.
    ProgressSnapshot RefreshProgress(uint32_t nowMs);
    // The engine's item table as of the last renewal (the info view).
    bool Transfers(DownloadInfo* info) const { return model_.Transfers(info); }

    // ---- IFinishReportHost (the close worker)
    InstallReport* GetInstallReport() override { return stats_.get(); }
    bool IsCookieStepFinished() override { return tokenReady_; }
    FinishOptions GetFinishOptions() override { return ToFinishOptions(facts_.Get()); }
    void SetFinishReportDone(bool done) override { closeWorkerDone_ = done; }

    // ---- facts, for the window's texts and for tests
    std::wstring InstallDir() const;
    InstallType GetInstallType() const { return installType_; }
    const std::string& ProductVersion() const { return product_.productVersion; }
    uint32_t CfgFlags() const { return cfgFlags_; }
    bool IsX64() const { return product_.isX64; }

    // Tests: waits for every worker thread this controller started.
    bool WaitForWorkers(uint32_t timeoutMs);

private:
    // Initialisation (ControllerInit.cpp).
    void ReadRememberedOptions();
    void ReadVersionText();
    void CreateStatisticsRecord();
    std::wstring GetDefaultInstallFolder();
    std::string GetRegisteredUserEmail();
    InstallType DetectInstallType();
    std::string ArchKeyName(const std::string& name) const;

    // The main button, the checks and the picker (InstallAction.cpp).
    void OnBtnInstall();
    bool RunPreChecks();
    void OnBtnBrower();
    // A notice with string `stringKey` and `detail` after it.
    void ShowMessage(int stringKey, const std::wstring& detail = {});
    bool DownloadHasRoom();
    bool IsSystemSupported();
    void StartAttempt();

    // Commands, timers and closing (SetupController.cpp).
    void Countdown();
    void CloseWorker();
    bool StartWorker(std::function<void()> work);
    void SetInstallDir(const std::wstring& dir);
    std::shared_ptr<InstallAttempt> CurrentAttempt() const;

    ISetupView& view_;
    const SetupServices services_;
    const ControllerConfig config_;
    const IProductConfig& profile_;

    // Set once by OnInitDialog, before any worker starts; read-only afterwards.
    ProductFacts product_;
    InstallType installType_ = InstallType::New;
    std::unique_ptr<InstallReport> stats_;

    // Window thread only.
    int countdown_ = 30;
    ExitReason deferredReason_ = ExitReason::None;  // of a close kept for the quit question's answer
    bool animationStarted_ = false;
    std::atomic<uint32_t> cfgFlags_{0xFFFFFFFFu};

    SetupFlow flow_;
    FinishFactsStore facts_;
    FinishActions finish_;

    mutable std::mutex dirLock_;
    std::wstring installDir_;
    mutable std::mutex attemptLock_;
    std::shared_ptr<InstallAttempt> attempt_;  // the latest attempt, kept until the next one

    // Closing.
    std::atomic<bool> closeWorkerDone_{false};
    std::atomic<bool> tokenReady_{true};

    ProgressChannel relay_;  // this process's own progress, when it relays
    ProgressModel model_;
    WorkerGroup workers_;
};

}  // namespace lm
