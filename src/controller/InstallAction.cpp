// The main button and the folder picker: what the button means on each page,
// the checks before an installation starts, and the start of the download
// thread.
#include <utility>

#include "controller/InstallRules.h"
#include "controller/PayloadRules.h"

#include "controller/PreCheckRules.h"
#include "controller/SetupController.h"
#include "controller/SetupIds.h"
#include "download/Manifest.h"
#include "config/ProductConfig.h"
#include "system/Folders.h"
#include "system/Log.h"
#include "system/PathRules.h"
#include "system/Platform.h"
#include "localisation/Localisation.h"
#include "localisation/StringKeys.h"

namespace lm {

namespace {

constexpr wchar_t kInstallModeArguments[] = L" --installmode";

}  // namespace

void SetupController::OnBtnInstall() {
    view_.StopTimer(kCountdownTimer);
    if (flow_.IsClosing())
        return;
    const FlowState state = flow_.State();
    WriteLog("SetupDlg::OnBtnInstall, eInstall(%d).\n", flow_.Page());

    if (state == FlowState::Finished) {
        facts_.Update([](FinishFacts& facts) { facts.startedFromFinishPage = true; });
        finish_.RunProduct(InstallDir(), kInstallModeArguments);
        view_.RequestClose();
        return;
    }
    if (state != FlowState::Welcome && state != FlowState::Failed) {
        WriteLog("OnBtnInstall(what \?\?\?)");
        return;
    }
    if (!RunPreChecks()) {
        if (config_.launch.silent != 0) {
            facts_.Update([](FinishFacts& facts) { facts.exitReason = ExitReason::Silent; });
            view_.RequestClose();
        }
        return;
    }

    WriteLog("OnBtnInstall(OnInstall)");
    view_.ShowOptionsPanel(false);
    view_.SetControlVisible(ViewControl::CustomCheck, false);
    view_.SetControlVisible(ViewControl::HeaderText, false);
    if (config_.launch.silent == 0) {
        const FinishFacts facts = facts_.Get();
        cfgFlags_ = (facts.desktopShortcut ? 0x1u : 0u) | (facts.joinProgram ? 0x2u : 0u);
    }
    StartAttempt();
}

void SetupController::StartAttempt() {
    AttemptContext context;
    context.services = services_;
    context.profile = &profile_;
    context.product = &product_;
    context.view = &view_;
    context.flow = &flow_;
    context.stats = stats_.get();
    context.facts = &facts_;
    context.finish = &finish_;
    context.finishHoldMs = config_.finishHoldMs;
    context.payloadSigner = config_.payloadSigner;
    context.progressChannelName = config_.progressChannelName.empty()
                                      ? ProgressChannelName(product_.productName)
                                      : config_.progressChannelName;
    if (config_.launch.progressRelay != 0)
        context.onInstallProgress = [this](uint32_t permille) { relay_.Write(ProgressText(permille)); };
    // The thread works on its own copy of the folder: the picker and the token
    // worker never share one string with it.
    auto attempt = std::make_shared<InstallAttempt>(std::move(context), InstallDir());

    // The last attempt has ended (the flow left its pages): its thread is joined here.
    std::shared_ptr<InstallAttempt> previous;
    {
        std::lock_guard<std::mutex> hold(attemptLock_);
        previous = std::exchange(attempt_, attempt);
    }
    if (previous)
        previous->Join();

    // The new attempt's values are in place before its page shows: the ring,
    // not the last attempt's animation.
    flow_.Apply(FlowEvent::AttemptStarted);
    if (!animationStarted_) {
        animationStarted_ = true;
        view_.StartProgressAnimation();
    }
    if (!attempt->Start()) {
        WriteLog("SetupDlg::OnBtnInstall cannot start the download thread.\n");
        flow_.Apply(FlowEvent::DownloadFailed);
    }
}

bool SetupController::IsSystemSupported() {
    NtVersion version;
    if (!services_.system->GetVersion(version))
        return false;
    SystemCheckFacts facts;
    facts.system64 = true;  // only the version question here
    facts.versionKnown = true;
    facts.version = version;
    facts.supportedSystems = profile_.GetSupportedSystems();
    return CheckSystem(facts) == 0;
}

void SetupController::ShowMessage(int stringKey, const std::wstring& detail) {
    BoxContent box;
    box.kind = QuestionKind::Notice;
    box.title = platform::AnsiToWide(product_.productName);
    box.text = GetString(stringKey) + detail;
    box.firstButton = GetString(kOkKey);
    view_.ShowNotice(box);
}

// The download's own drive (Downloads may be on another drive or a share than
// the install folder): a full disk is said here, with the drive named, not
// met later as a generic download error.
bool SetupController::DownloadHasRoom() {
    const std::wstring downloads = services_.system->DownloadsFolder();
    std::string manifest;
    const int manifestId = product_.isX64 ? kManifestResourceX64 : kManifestResourceX86;
    const uint64_t fileBytes =
        services_.system->LoadResourceText(manifestId, L"xml", manifest) ? ManifestFileSize(manifest) : 0;
    uint64_t freeBytes = 0;
    // Unknown folder, size or free space: the attempt itself meets and reports it.
    if (!IsAbsolutePath(downloads) || fileBytes == 0 || !services_.system->FreeBytesAt(downloads, freeBytes))
        return true;
    const std::wstring target =
        DownloadPlaceIn(downloads, GetDataFolderFor(profile_), product_.productName, product_.productVersion)
            .target;
    uint64_t existing = 0;
    if (!platform::FileSize(target, &existing))
        existing = 0;
    const uint64_t needed = DownloadBytesNeeded(fileBytes, existing);
    WriteLog("Download space : %lld MB needed, %lld MB free in %s .\n", static_cast<long long>(needed >> 20),
             static_cast<long long>(freeBytes >> 20), platform::WideToAnsi(downloads).c_str());
    if (DownloadFits(freeBytes, needed))
        return true;
    ShowMessage(kMsgNotEnoughSpace, L"\n\n" + VolumeRootOf(downloads));
    return false;
}

bool SetupController::RunPreChecks() {
    if (product_.isX64 && !product_.system64) {
        WriteLog("OnBtnInstall(MySkinMessagxBox)");
        ShowMessage(kMsgOnly64Bit);
        return false;
    }
    if (!IsSystemSupported()) {
        WriteLog("OnBtnInstall(MySkinMessagxBox)");
        ShowMessage(kMsgSystemNotSupported);
        return false;
    }

    const std::wstring folder =
        config_.launch.silent != 0 ? InstallDir() : FolderTextForCheck(view_.GetFolderText());
    // A quote would end the full installer's folder switch early.
    if (!IsAcceptableFolderText(folder)) {
        WriteLog("OnBtnInstall(MySkinMessagxBox)");
        ShowMessage(kMsgInvalidPath);
        return false;
    }
    const std::wstring previous = InstallDir();
    SetInstallDir(folder);

    const uint64_t required = RequiredMegabytes(config_.requiredBytes, folder);
    const uint64_t freeMb = folder.empty() ? 0 : services_.system->FreeSpaceMb(folder[0]);
    WriteLog("FreeSpace Info : %lld MB in %s .", static_cast<long long>(freeMb), "");
    if (!HasEnoughSpace(freeMb, required)) {
        ShowMessage(kMsgNotEnoughSpace);
        return false;
    }
    if (!DownloadHasRoom())
        return false;
    if (folder != previous)
        facts_.Update([](FinishFacts& facts) { facts.pathChanged = true; });
    return true;
}

void SetupController::OnBtnBrower() {
    const std::wstring current = InstallDir();
    WriteLog("OnBtnBrower() path = %s", platform::WideToAnsi(current).c_str());
    if (!platform::IsDirectory(current))
        CreateDirectories(current);  // so that the picker can open it

    std::wstring picked;
    uint32_t error = 0;
    if (!services_.shell->PickFolder(view_.WindowHandle(), GetString(kPickerTitleKey), current, picked,
                                     error)) {
        WriteLog("OnBtnBrower()NULL == idl, error = %p",
                 reinterpret_cast<void*>(static_cast<uintptr_t>(error)));
        return;
    }
    // The window is disabled under its picker, but a posted command (the
    // countdown's end) may still have started the installation meanwhile.
    if (flow_.State() != FlowState::Welcome) {
        WriteLog("OnBtnBrower() ignored: the installation has already started.");
        return;
    }
    const std::wstring folder =
        PickedInstallFolder(picked, platform::AnsiToWide(profile_.GetInstallFolderName()));
    SetInstallDir(folder);
    view_.SetFolderText(folder);
}

}  // namespace lm
