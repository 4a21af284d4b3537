// The attempt's second half: the downloaded full installer run elevated and
// silent, with the folder and the options on its command line, its progress
// read from the shared channel every 500 ms on the window's thread, and its
// end turned into the finish page (or the failure page), the thank-you page
// and the product's start.
#include "controller/InstallAttempt.h"
#include "controller/PayloadRules.h"
#include "controller/PayloadSignature.h"
#include "controller/SetupIds.h"
#include "config/ProductConfig.h"
#include "statistics/InstallReport.h"
#include "system/Folders.h"
#include "system/Log.h"
#include "system/Platform.h"
#include "system/Strings.h"
#include "localisation/Localisation.h"
#include "localisation/StringKeys.h"

namespace lm {

namespace {

constexpr int kElevationBoxWidth = 600;
constexpr int kElevationBoxHeight = 260;
constexpr uint32_t kCompletionPauseMs = 200;
constexpr uint32_t kInstallerWaitSliceMs = 250;  // how soon a cancel ends the wait
constexpr int kProgressComplete = 1;
constexpr int kProgressValue = 3;
constexpr wchar_t kAutoRunArguments[] = L" --installmode --runapp";
// The report's name of a file that changed between its check and a start.
constexpr char kPayloadChanged[] = "PayloadChanged";

}  // namespace

void InstallAttempt::SetInstallProgress(int kind, uint32_t value) {
    if (kind == kProgressComplete) {
        progress_->installPermille = 1000;
        context_.services.clock->SleepMs(kCompletionPauseMs);
    } else if (kind == kProgressValue && value <= 1000) {
        progress_->installPermille = value;
    }
    if (context_.onInstallProgress)
        context_.onInstallProgress(progress_->installPermille);
}

void InstallAttempt::OnChannelTick() {
    const std::optional<int64_t> value = ParseProgressText(channel_.Read());
    if (value && *value >= 0 && *value <= 1000)
        SetInstallProgress(kProgressValue, static_cast<uint32_t>(*value));
}

// One launch of the full installer, asking again while the user refuses the
// elevation prompt and chooses to continue. False when the installation is over
// (a failed launch, the user abandoned it, or the run is closing); `launch`
// holds the started process otherwise.
bool InstallAttempt::LaunchInstaller(const std::wstring& packageFile, const std::wstring& parameters,
                                     LaunchResult& launch) {
    FinishFactsStore& facts = *context_.facts;
    for (bool first = true;; first = false) {
        // Never after the user quit, and not while the quit question is open.
        if (Stopping() || !context_.flow->WaitUntilLaunchAllowed() || Stopping()) {
            CancelledBeforeInstall();
            return false;
        }
        // The held file was checked when the download ended; each further
        // start checks it again through the same handle.
        if (!first && !heldFile_.Matches(heldHash_)) {
            FailInstall("The downloaded file changed before the installer could start.\n", 0,
                        kPayloadChanged);
            return false;
        }
        // Its signature is checked before every elevated start, also after "Continue".
        if (!context_.payloadSigner.empty()) {
            const SignatureVerdict signature =
                CheckPayloadSignature(packageFile, heldFile_.NativeHandle(), context_.payloadSigner);
            if (!signature.accepted) {
                FailInstall(signature.logLine + "\n", 0, signature.errorName);
                return false;
            }
            WriteLog("%s\n", signature.logLine.c_str());
        }
        context_.stats->MarkInstallRunning();
        facts.Update([](FinishFacts& f) { f.uacPresent = true; });
        launch = context_.services.shell->LaunchElevated(packageFile, parameters);
        facts.Update([](FinishFacts& f) { f.uacShown = true; });
        if (launch.ok) {
            heldFile_.Close();  // the installer runs from it now
            facts.Update([](FinishFacts& f) { f.uacContinued = true; });
            return true;
        }
        if (launch.error != kErrorCancelled) {
            FailInstall(StrFormat("Install File FAILED error code = %0X, last error = %d.\n", 0u,
                                  static_cast<int>(launch.error)),
                        static_cast<int32_t>(launch.error), "ShellExecuteFailed");
            return false;
        }
        facts.Update([](FinishFacts& f) {
            f.uacDialogShown = true;
            f.uacContinued = false;
        });
        BoxContent box;
        box.kind = QuestionKind::ElevationRefused;
        box.title = platform::AnsiToWide(context_.product->productName);
        box.text = GetString(kElevationText1Key) + L"\n" + GetString(kElevationText2Key) + L"\n\n" +
                   GetString(kElevationText3Key);
        box.firstButton = GetString(kContinueKey);
        box.secondButton = GetString(kAbortKey);
        box.width = kElevationBoxWidth;
        box.height = kElevationBoxHeight;
        if (context_.view->AskQuestion(box) == BoxAnswer::First) {
            facts.Update([](FinishFacts& f) { f.uacDialogContinued = true; });
            continue;
        }
        facts.Update([](FinishFacts& f) { f.uacDialogContinued = false; });
        if (context_.flow->Apply(FlowEvent::InstallAbandoned).allowed)
            context_.view->PostCommand(
                kCmdCloseButton);  // the window's thread sets the exit reason and closes
        return false;
    }
}

void InstallAttempt::FailInstall(const std::string& logLine, int32_t code, const std::string& message) {
    WriteLog("%s", logLine.c_str());
    context_.stats->SetInstallResult(false, code, message, false);
    context_.flow->Apply(FlowEvent::InstallFailed);
}

void InstallAttempt::RunInstaller(const std::wstring& packageFile) {
    FinishActions& finish = *context_.finish;
    const ProductFacts& product = *context_.product;
    const bool hasOlder = finish.HasOlderEdition();
    const bool isNew = finish.IsNewInstall(installDir_);

    const std::wstring& channelName = context_.progressChannelName;
    channel_.Create(channelName);

    PayloadCommand command;
    command.channelName = channelName;
    command.desktopShortcut = context_.facts->Get().desktopShortcut;
    command.installDir = installDir_;
    const CampaignValues campaign = finish.CampaignFromOwnName();
    command.option = campaign.option;
    command.source = campaign.source;
    const std::wstring parameters = BuildPayloadCommandLine(command);

    LaunchResult launch;
    if (!LaunchInstaller(packageFile, parameters, launch)) {
        channel_.Close();
        return;
    }

    PayloadEnd end;
    end.hasProcess = launch.instance > 32 && launch.process != nullptr;
    if (end.hasProcess) {
        // The timer belongs to the window's thread: the view starts and stops it there.
        context_.view->StartTimer(kProgressChannelTimer, kProgressChannelPeriodMs);
        while (!Stopping() &&
               !launch.process->WaitFor(kInstallerWaitSliceMs, end.exitCodeKnown, end.exitCode)) {
        }
        context_.view->StopTimer(kProgressChannelTimer);
        launch.process.reset();
        if (Stopping()) {
            // The user quit while it ran: the installer finishes on its own.
            WriteLog("Install process left running: the setup is closing.\n");
            channel_.Close();
            return;
        }
        WriteLog("Install process ended, exit code = 0x%08X.\n", end.exitCode);
    }
    const std::string mainExe =
        product.isX64 ? context_.profile->GetMainExeNameX64() : context_.profile->GetMainExeName();
    end.productPresent = platform::PathExists(JoinPath(installDir_, platform::AnsiToWide(mainExe)));

    // A crashed installer, one that never ran, or a product that is not there
    // is no installation: no thank-you page, no automatic start.
    const InstallVerdict verdict = DecidePayloadVerdict(end);
    if (!verdict.ok) {
        channel_.Close();
        FailInstall(StrFormat("Install FAILED: %s.\n", verdict.message.c_str()), verdict.code,
                    verdict.message);
        return;
    }

    const bool openedPage = !Stopping() && finish.ShowFinishWebPage(isNew, hasOlder);
    context_.stats->SetInstallResult(true, 0, "NoError", openedPage);
    SetInstallProgress(kProgressComplete, 0);
    channel_.Close();
    if (Stopping() || !context_.flow->Apply(FlowEvent::InstallerEnded).allowed)
        return;

    // A close during the hold wins over the start.
    const bool launchAfter = context_.facts->Get().launchAfterInstall;
    if (launchAfter && context_.finishHoldMs > 0)
        Pause(context_.finishHoldMs);
    if (!launchAfter || Stopping())
        return;
    context_.facts->Update([](FinishFacts& f) { f.autoRunApp = true; });
    finish.RunProduct(installDir_, kAutoRunArguments);
    context_.view->PostCommand(kCmdCloseButton);
}

}  // namespace lm
