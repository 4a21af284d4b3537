// The controller's routing: the command and timer tables, the countdown, what
// the painters read, and the close sequence.
#include "controller/SetupController.h"

#include <utility>

#include "controller/SetupIds.h"
#include "config/ProductConfig.h"
#include "statistics/InstallReport.h"
#include "system/Log.h"
#include "system/Platform.h"
#include "system/Strings.h"
#include "localisation/Localisation.h"
#include "localisation/StringKeys.h"

namespace lm {

namespace {}  // namespace

SetupController::SetupController(ISetupView& view, SetupServices services, ControllerConfig config)
    : view_(view),
      services_(std::move(services)),
      config_(std::move(config)),
      profile_(*config_.profile),
      countdown_(config_.countdownFrom),
      flow_(view),
      finish_(services_, profile_, config_.launch, product_, facts_) {
    product_.productVersion = kDefaultProductVersion;
}

SetupController::~SetupController() {
    if (std::shared_ptr<InstallAttempt> attempt = CurrentAttempt()) {
        attempt->Cancel();
        attempt->Join();
    }
}

bool SetupController::WaitForWorkers(uint32_t timeoutMs) {
    if (std::shared_ptr<InstallAttempt> attempt = CurrentAttempt())
        attempt->Join();
    return workers_.WaitAll(timeoutMs);
}

// ---------------------------------------------------------------- commands and timers

bool SetupController::OnCommand(int commandId) {
    switch (commandId) {
        case kCmdCloseButton:
            facts_.Update([](FinishFacts& facts) { facts.exitReason = ExitReason::Button; });
            view_.RequestClose();
            return true;
        case kCmdMinimizeButton:
            view_.Minimize();
            return true;
        case kCmdInstallButton:
            OnBtnInstall();
            return true;
        case kCmdCustomCheck: {
            const bool open = view_.IsChecked(kCmdCustomCheck);
            view_.ShowOptionsPanel(open);
            if (open)  // the countdown stops for good once the user looks at the options
                view_.StopTimer(kCountdownTimer);
            return true;
        }
        case kCmdAcceptCheck:
            view_.EnableInstallButton(view_.IsChecked(kCmdAcceptCheck));
            return true;
        case kCmdLicenseLink:
            finish_.OpenLink(profile_.GetLicenseUrl());
            return true;
        case kCmdBrowseButton:
            OnBtnBrower();
            return true;
        case kCmdDesktopShortcutCheck: {
            const bool checked = view_.IsChecked(kCmdDesktopShortcutCheck);
            facts_.Update([checked](FinishFacts& facts) { facts.desktopShortcut = checked; });
            return true;
        }
        case kCmdJoinProgramCheck: {
            const bool checked = view_.IsChecked(kCmdJoinProgramCheck);
            facts_.Update([checked](FinishFacts& facts) { facts.joinProgram = checked; });
            return true;
        }
        case kCmdProgramLink:
            finish_.OpenLink(profile_.GetExperienceProgramUrl());
            return true;
        case kCmdLaunchAfterInstallCheck: {
            const bool checked = view_.IsChecked(kCmdLaunchAfterInstallCheck);
            facts_.Update([checked](FinishFacts& facts) { facts.launchAfterInstall = checked; });
            return true;
        }
        case kCmdCloseFinished:
            if (flow_.IsClosing() && closeWorkerDone_)
                view_.EndDialog(0);
            return true;
        default:
            return false;
    }
}

void SetupController::OnTimer(int timerId) {
    if (timerId == kCountdownTimer) {
        Countdown();
    } else if (timerId == kProgressChannelTimer) {
        if (std::shared_ptr<InstallAttempt> attempt = CurrentAttempt())
            attempt->OnChannelTick();
    }
}

void SetupController::Countdown() {
    // Paused while the close question is open, so its 31st tick cannot start
    // the installation (and a second box) underneath it.
    if (flow_.QuitQuestionOpen() || flow_.State() != FlowState::Welcome)
        return;
    view_.SetCountdownText(ReplaceAll(GetString(kCountdownKey), L"XXX", std::to_wstring(countdown_)));
    if (countdown_-- == 0) {
        view_.StopTimer(kCountdownTimer);
        facts_.Update([](FinishFacts& facts) { facts.autoStarted = true; });
        OnBtnInstall();
    }
}

// ---------------------------------------------------------------- closing

void SetupController::OnClose() {
    if (flow_.IsClosing())
        return;  // the sequence runs already
    // A close that arrives while the quit question is open (the automatic close
    // after the product's start, or after "Abort") is kept for its answer.
    const ExitReason reason = facts_.Get().exitReason;
    if (flow_.DeferCloseToQuestion()) {
        deferredReason_ = reason;
        return;
    }
    if (config_.launch.silent == 0 && ClosingAsksFirst(flow_.State())) {
        if (!flow_.BeginQuitQuestion())
            return;
        BoxContent box;
        box.kind = QuestionKind::Quit;
        box.title = platform::AnsiToWide(product_.productName);
        box.text = GetString(kQuitQuestionKey);
        box.firstButton = GetString(kYesKey);
        box.secondButton = GetString(kNoKey);
        if (view_.AskQuestion(box) == BoxAnswer::First) {
            // Closing first, then the question ends: an attempt waiting for the
            // answer sees the close, never a moment without the question.
            flow_.Apply(FlowEvent::CloseConfirmed);
            flow_.EndQuitQuestion();
        } else {
            facts_.Update([](FinishFacts& facts) { facts.exitReason = ExitReason::None; });
            if (!flow_.EndQuitQuestion())
                return;  // "No": the window stays
            // A close came while the question was open: it runs now.
            const ExitReason deferred = deferredReason_;
            facts_.Update([deferred](FinishFacts& facts) { facts.exitReason = deferred; });
        }
    }
    flow_.Apply(FlowEvent::CloseConfirmed);
    view_.StopTimer(kCountdownTimer);
    view_.HideWindow();
    closeWorkerDone_ = false;
    if (!StartWorker([this] { CloseWorker(); }))
        CloseWorker();  // no thread to be had: the report goes out on this one
}

void SetupController::CloseWorker() {
    // The attempt stops before the report is built, so the report tells how
    // it ended, and before the window goes, so it never calls a window that is gone.
    if (std::shared_ptr<InstallAttempt> attempt = CurrentAttempt()) {
        attempt->Cancel();
        attempt->Join();
    }
    services_.statistics->SendFinishReport(this);
    closeWorkerDone_ = true;
    view_.PostCommand(kCmdCloseFinished);  // the window's thread ends the dialog
}

// ---------------------------------------------------------------- shared helpers

bool SetupController::StartWorker(std::function<void()> work) {
    return workers_.Start(std::move(work));
}

std::wstring SetupController::InstallDir() const {
    std::lock_guard<std::mutex> hold(dirLock_);
    return installDir_;
}

void SetupController::SetInstallDir(const std::wstring& dir) {
    std::lock_guard<std::mutex> hold(dirLock_);
    installDir_ = dir;
}

std::shared_ptr<InstallAttempt> SetupController::CurrentAttempt() const {
    std::lock_guard<std::mutex> hold(attemptLock_);
    return attempt_;
}

ProgressSnapshot SetupController::Progress() const {
    ProgressSnapshot snapshot;
    snapshot.page = flow_.Page();
    snapshot.phase = flow_.Phase();
    snapshot.failure = flow_.Failure();
    if (std::shared_ptr<InstallAttempt> attempt = CurrentAttempt()) {
        const AttemptProgress& progress = attempt->Progress();
        snapshot.downloadPercent = progress.downloadPercent;
        snapshot.installPermille = progress.installPermille;
        snapshot.downloadFinished = progress.downloadFinished;
        snapshot.usingCdn = progress.usingCdn;
        snapshot.downloadStartTick = progress.downloadStartTick;
    }
    model_.Read(&snapshot);
    return snapshot;
}

ProgressSnapshot SetupController::RefreshProgress(uint32_t nowMs) {
    ProgressSnapshot snapshot = Progress();
    if (snapshot.page != kProgressPage || snapshot.downloadFinished)
        return snapshot;
    // Without an engine (between attempts) there are no bytes to tell of.
    DownloadInfo info;
    std::shared_ptr<InstallAttempt> attempt = CurrentAttempt();
    const bool engineThere = attempt && attempt->GetDownloadInfo(&info);
    const std::optional<ProgressFigures> figures =
        model_.Renew(engineThere ? std::optional<DownloadInfo>(std::move(info)) : std::nullopt,
                     snapshot.downloadStartTick, nowMs);
    if (figures && stats_)
        stats_->SetProgress(figures->percent, figures->linkSpeed, figures->averageSpeed, snapshot.usingCdn);
    model_.Read(&snapshot);
    return snapshot;
}

}  // namespace lm
