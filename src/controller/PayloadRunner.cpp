// Running the downloaded full installer: elevated and silent, with the folder
// and the options on its command line, its progress read from the shared
// channel every 500 ms on the window's thread, and its end turned into the
// finish page, the thank-you page and the product's start.
#include "controller/PayloadRules.h"
#include "controller/SetupController.h"
#include "controller/SetupIds.h"
#include "startup/LaunchOptions.h"
#include "startup/ProductConfig.h"
#include "statistics/InstallReport.h"
#include "system/Folders.h"
#include "system/Log.h"
#include "system/Platform.h"
#include "ui/Localisation.h"

namespace lm {

namespace {

constexpr int kElevationText1Key = 89;
constexpr int kElevationText2Key = 90;
constexpr int kElevationText3Key = 91;
constexpr int kContinueKey = 58;
constexpr int kAbortKey = 22;
constexpr int kElevationBoxWidth = 600;
constexpr int kElevationBoxHeight = 260;
constexpr uint32_t kCompletionPauseMs = 200;
constexpr int kProgressComplete = 1;
constexpr int kProgressValue = 3;
constexpr wchar_t kAutoRunArguments[] = L" --installmode --runapp";

}  // namespace

bool SetupController::HasOlderEdition() {
    const std::string key = profile_.GetPreviousUninstallKey();
    if (key.empty())
        return false;
    return !services_.system->ReadInstallLocation(key).empty() ||
           !services_.system->ReadInstallLocation(key + " (x64)").empty();
}

bool SetupController::IsNewInstall(const std::wstring& installDir) {
    const bool uninstallerThere = platform::PathExists(JoinPath(installDir, L"uninstall.exe"));
    WriteLog("Begin IsNewInstall : bHasOldVersion (%d)\n", uninstallerThere ? 1 : 0);
    bool hasOld = uninstallerThere;
    if (!hasOld) {
        const std::string oldPath = FindOldInstallPath();
        hasOld = !oldPath.empty() && platform::IsDirectory(platform::AnsiToWide(oldPath));
    }
    if (hasOld) {
        WriteLog("IsNewInstall : bHasOldVersion(%d).\n", uninstallerThere ? 1 : 0);
        return false;
    }
    if (platform::IsDirectory(JoinPath(services_.system->AppDataFolder(), GetDataFolderFor(profile_)))) {
        WriteLog("IsNewInstall : appdata folder\n");
        return false;
    }
    return true;
}

void SetupController::SetInstallProgress(int kind, uint32_t value) {
    if (kind == kProgressComplete) {
        installPermille_ = 1000;
        services_.clock->SleepMs(kCompletionPauseMs);
    } else if (kind == kProgressValue && value <= 1000) {
        installPermille_ = value;
    }
    if (config_.launch.progressRelay != 0)
        relay_.Write(ProgressText(installPermille_));
}

// One launch of the full installer, asking again while the user refuses the
// elevation prompt and chooses to continue. False when the installation is over
// (a failed launch, or the user abandoned it); `launch` holds the started process otherwise.
bool SetupController::LaunchPayload(const std::wstring& packageFile, const std::wstring& parameters,
                                    LaunchResult& launch) {
    for (;;) {
        stats_->MarkInstallRunning();
        uacPresent_ = true;
        launch = services_.shell->LaunchElevated(packageFile, parameters);
        uacShown_ = true;
        if (launch.ok) {
            uacContinued_ = true;
            return true;
        }
        if (launch.error != kErrorCancelled) {
            page_ = kFinishPage;
            view_.ShowPage(kFinishPage);
            WriteLog("Install File FAILED error code = %0X, last error = %d.\n", 0u,
                     static_cast<int>(launch.error));
            stats_->SetInstallResult(false, static_cast<int32_t>(launch.error), "ShellExecuteFailed", false);
            view_.ShowPage(kFinishPage);
            return false;
        }
        uacDialogShown_ = true;
        uacContinued_ = false;
        BoxContent box;
        box.kind = QuestionKind::ElevationRefused;
        box.title = platform::AnsiToWide(productName_);
        box.text = GetString(kElevationText1Key) + L"\n" + GetString(kElevationText2Key) + L"\n\n" +
                   GetString(kElevationText3Key);
        box.firstButton = GetString(kContinueKey);
        box.secondButton = GetString(kAbortKey);
        box.width = kElevationBoxWidth;
        box.height = kElevationBoxHeight;
        if (view_.AskQuestion(box) == BoxAnswer::First) {
            uacDialogContinued_ = true;
            continue;
        }
        uacDialogContinued_ = false;
        installResultKnown_ = false;
        page_ = kFinishPage;
        view_.ShowPage(kFinishPage);
        view_.PostCommand(kCmdCloseButton);  // the window's thread sets the exit reason and closes
        return false;
    }
}

void SetupController::FinishFailedInstall(const std::string& logLine, int32_t code,
                                          const std::string& message) {
    WriteLog("%s", logLine.c_str());
    installResultKnown_ = true;
    autoRunApp_ = false;
    stats_->SetInstallResult(false, code, message, false);
    phase_ = kPhaseDone;
    page_ = kFinishPage;
    view_.ShowPage(kFinishPage);
}

void SetupController::RunPayloadInstaller(const std::wstring& installDir, const std::wstring& packageFile) {
    const bool hasOlder = HasOlderEdition();
    const bool isNew = IsNewInstall(installDir);

    const std::wstring channelName = ProgressChannelName(productName_);
    channel_.Create(channelName);

    PayloadCommand command;
    command.channelName = channelName;
    command.desktopShortcut = desktopShortcut_;
    command.installDir = installDir;
    {
        std::lock_guard<std::mutex> hold(campaignLock_);
        ApplyFileNameRule(services_.system->OwnFileNameLower(), option_, source_);
        WriteLog("Option: %s.\n", option_.c_str());
        WriteLog("Source: %s.\n", source_.c_str());
        command.option = option_;
        command.source = source_;
    }
    const std::wstring parameters = BuildPayloadCommandLine(command);

    LaunchResult launch;
    if (!LaunchPayload(packageFile, parameters, launch)) {
        channel_.Close();
        return;
    }

    PayloadEnd end;
    end.hasProcess = launch.instance > 32 && launch.process != nullptr;
    if (end.hasProcess) {
        // The timer belongs to the window's thread: the view starts and stops it there.
        view_.StartTimer(kProgressChannelTimer, kProgressChannelPeriodMs);
        end.exitCodeKnown = launch.process->Wait(end.exitCode);
        view_.StopTimer(kProgressChannelTimer);
        launch.process.reset();
        WriteLog("Install process ended, exit code = 0x%08X.\n", end.exitCode);
    }
    const std::string mainExe = isX64_ ? profile_.GetMainExeNameX64() : profile_.GetMainExeName();
    end.productPresent = platform::PathExists(JoinPath(installDir, platform::AnsiToWide(mainExe)));

    // A crashed installer, one that never ran, or a product that is not there
    // is no installation: no thank-you page, no automatic start.
    const InstallVerdict verdict = DecidePayloadVerdict(end);
    if (!verdict.ok) {
        channel_.Close();
        FinishFailedInstall(StrFormat("Install FAILED: %s.\n", verdict.message.c_str()), verdict.code,
                            verdict.message);
        return;
    }

    // The user confirmed cancelling while it ran: the window is going away.
    const bool cancelled = closing_;
    finishPageOpened_ = !cancelled && ShowFinishWebPage(isNew, hasOlder);
    installResultKnown_ = true;
    stats_->SetInstallResult(true, 0, "NoError", finishPageOpened_);
    SetInstallProgress(kProgressComplete, 0);
    channel_.Close();
    if (cancelled)
        return;

    phase_ = kPhaseDone;
    page_ = kFinishPage;
    for (int i = 0; i < 3; ++i)
        view_.ShowPage(kFinishPage);

    // A close during the hold wins over the start.
    if (launchAfterInstall_ && config_.finishHoldMs > 0)
        services_.clock->SleepMs(config_.finishHoldMs);
    if (launchAfterInstall_ && !closing_) {
        autoRunApp_ = true;
        RunProduct(installDir, kAutoRunArguments);
        view_.PostCommand(kCmdCloseButton);
    } else {
        autoRunApp_ = false;
    }
}

}  // namespace lm
