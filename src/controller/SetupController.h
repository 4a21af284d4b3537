// The setup controller: the logic of the setup window (SetupDlg) and the owner
// of the whole installation. It detects what is installed, keeps the
// statistics record, runs the page flow, starts and watches the download and
// the full installer, performs the finish actions and closes the program.
//
// It never sees a window: it drives the window through ISetupView and the
// system through SetupServices, and the window forwards its messages here.
// One object per process, created by the window before the dialog starts and
// never destroyed while the process runs: its detached worker threads point to
// it until the end.
//
// Threads. The window thread runs OnInitDialog, OnCommand, OnTimer and
// OnClose. Beside it run one download thread per attempt (download, then the
// full installer), the token worker, the start report thread and the close
// worker; the engine calls the status callback on its own threads. Every value
// shared between threads is atomic or guarded by a lock of its own; workers
// reach the window only through the view.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "controller/InstallRules.h"
#include "controller/ProgressChannel.h"
#include "controller/SetupServices.h"
#include "controller/SetupView.h"
#include "system/WorkerGroup.h"
#include "startup/LaunchOptions.h"
#include "statistics/ReportEvents.h"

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
};

// What the painters read: one consistent-enough copy of the shown values.
struct ProgressSnapshot {
    int page = 0;
    int phase = 0;
    int downloadPercent = 0;        // 0..100
    uint32_t installPermille = 0;   // 0..1000
    bool downloadFinished = false;  // the ring gives way to the installation animation
    bool usingCdn = false;
    uint32_t downloadStartTick = 0;  // the clock's milliseconds when the transfer started (average speed)
};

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
    // WM_CLOSE: the close question, then the close sequence, which ends the dialog.
    void OnClose();

    // ---- any thread (painters, info view)
    ProgressSnapshot Progress() const;
    bool IsClosing() const { return closing_; }
    // The running engine's item table; false while no download runs.
    bool GetDownloadInfo(DownloadInfo* info);
    // The progress page's samples for the statistics record.
    void ReportProgress(int32_t percent, int32_t speed, int32_t averageSpeed, bool cdn);

    // ---- IFinishReportHost (the close worker)
    InstallReport* GetInstallReport() override { return stats_.get(); }
    bool IsCookieStepFinished() override { return tokenReady_; }
    FinishOptions GetFinishOptions() override;
    void SetFinishReportDone(bool done) override { closeWorkerDone_ = done; }

    // ---- facts, for the window's texts and for tests
    std::wstring InstallDir() const;
    InstallType GetInstallType() const { return installType_; }
    const std::string& ProductVersion() const { return productVersion_; }
    uint32_t CfgFlags() const { return cfgFlags_; }
    bool IsX64() const { return isX64_; }

    // Tests: waits for every worker thread this controller started.
    bool WaitForWorkers(uint32_t timeoutMs) { return workers_.WaitAll(timeoutMs); }

private:
    enum class ExitReason { None, Button, Silent };
    enum CloseState : int { kOpen = 0, kAsking = 1, kClosing = 2 };

    // Initialisation (SetupController.cpp).
    void ReadRememberedOptions();
    void ReadVersionText();
    void CreateStatisticsRecord();
    std::string FindOldInstallPath();
    std::wstring GetDefaultInstallFolder();
    std::string GetRegisteredUserEmail();
    InstallType DetectInstallType();
    std::string ArchKeyName(const std::string& name) const;
    void Countdown();
    void OnProgressChannelTick();
    void CloseWorker();
    bool StartWorker(std::function<void()> work);
    void SetInstallDir(const std::wstring& dir);

    // Install action (InstallAction.cpp).
    void OnBtnInstall();
    bool RunPreChecks();
    void OnBtnBrower();
    void ShowMessage(int stringKey);
    bool IsSystemSupported();

    // Download supervision (DownloadSupervisor.cpp).
    void DoInstall(std::wstring installDir, uint64_t attempt);
    int OnDownloadStatus(uint64_t attempt, int32_t status, uint32_t value1, uint32_t value2);
    std::wstring DownloadTargetPath();
    bool LoadManifest(std::string& text);
    void ShowFailurePage();
    void SetDownloader(std::shared_ptr<IDownloader> engine);
    // Forgets the engine (under its lock, as the painters read it) and destroys it on a thread of its own.
    void ReleaseDownloader();

    // The full installer (PayloadRunner.cpp).
    void RunPayloadInstaller(const std::wstring& installDir, const std::wstring& packageFile);
    bool LaunchPayload(const std::wstring& packageFile, const std::wstring& parameters, LaunchResult& launch);
    void FinishFailedInstall(const std::string& logLine, int32_t code, const std::string& message);
    void SetInstallProgress(int kind, uint32_t value);
    bool IsNewInstall(const std::wstring& installDir);
    bool HasOlderEdition();

    // Finish actions (FinishActions.cpp).
    bool ShowFinishWebPage(bool isNew, bool hasOlder);
    void RunProduct(const std::wstring& installDir, const std::wstring& extraArguments);
    void OpenLink(const std::string& baseUrl);
    std::string AppendAllParams(const std::string& url, bool popup, int type);

    ISetupView& view_;
    const SetupServices services_;
    const ControllerConfig config_;
    const IProductConfig& profile_;

    // Set once by OnInitDialog, before any worker starts; read-only afterwards.
    bool isStoreEdition_ = false;
    bool isX64_ = false;
    bool system64_ = false;
    std::string productName_;
    std::string appFrom_;
    std::string productVersion_;
    std::string statsVersion_;
    std::string buildDate_;
    std::wstring displayVersionText_;
    std::string userEmail_;
    InstallType installType_ = InstallType::New;
    std::unique_ptr<InstallReport> stats_;

    // Window thread only.
    int countdown_ = 30;
    bool animationStarted_ = false;
    std::atomic<uint32_t> cfgFlags_{0xFFFFFFFFu};

    // Guarded by their locks.
    mutable std::mutex dirLock_;
    std::wstring installDir_;
    mutable std::mutex campaignLock_;
    std::string option_;
    std::string source_;
    std::mutex engineLock_;
    std::shared_ptr<IDownloader> downloader_;

    // Shown values (the painters read them).
    std::atomic<int> page_{0};
    std::atomic<int> phase_{4};
    std::atomic<int> downloadPercent_{0};
    std::atomic<uint32_t> installPermille_{0};
    std::atomic<bool> downloadFinished_{false};
    std::atomic<bool> usingCdn_{false};

    // One download attempt.
    std::atomic<uint64_t> attempt_{0};
    std::atomic<bool> installStarted_{false};
    std::atomic<bool> downloadEnded_{false};
    std::atomic<bool> nothingDownloaded_{false};
    std::atomic<bool> downloadSucceeded_{false};
    std::atomic<int32_t> downloadError_{0};
    std::atomic<uint32_t> downloadStartTick_{0};
    std::atomic<uint32_t> downloadSeconds_{0};

    // The boxes of the options panel, as the window last reported them.
    std::atomic<bool> desktopShortcut_{true};
    std::atomic<bool> joinProgram_{true};
    std::atomic<bool> launchAfterInstall_{true};

    // Facts for the finish report.
    std::atomic<ExitReason> exitReason_{ExitReason::None};
    std::atomic<bool> autoStarted_{false};
    std::atomic<bool> startedFromFinishPage_{false};
    std::atomic<bool> autoRunApp_{true};
    std::atomic<bool> pathChanged_{false};
    std::atomic<int32_t> thankYouResult_{-1};
    std::atomic<bool> uacPresent_{false};
    std::atomic<bool> uacDialogContinued_{false};
    std::atomic<bool> uacContinued_{false};
    std::atomic<bool> uacShown_{false};
    std::atomic<bool> uacDialogShown_{false};
    std::atomic<bool> installResultKnown_{false};
    std::atomic<bool> finishPageOpened_{false};
    std::atomic<bool> productStarted_{false};

    // Closing.
    std::atomic<int> closeState_{kOpen};
    std::atomic<bool> closing_{false};
    std::atomic<bool> closeWorkerDone_{false};
    std::atomic<bool> tokenReady_{true};

    ProgressChannel channel_;  // the full installer's progress
    ProgressChannel relay_;    // this process's own progress, when it relays
    WorkerGroup workers_;
};

}  // namespace lm
