// The main button and the folder picker: what the button means on each page,
// the checks before an installation starts, and the start of the download
// thread.
#include <utility>

#include "controller/PreCheckRules.h"
#include "controller/SetupController.h"
#include "controller/SetupIds.h"
#include "startup/ProductConfig.h"
#include "system/Folders.h"
#include "system/Log.h"
#include "system/Platform.h"
#include "ui/Localisation.h"

namespace lm {

namespace {

constexpr int kOkKey = 11;
constexpr int kPickerTitleKey = 17;
constexpr wchar_t kInstallModeArguments[] = L" --installmode";

}  // namespace

void SetupController::OnBtnInstall() {
    view_.StopTimer(kCountdownTimer);
    const int page = page_;
    WriteLog("SetupDlg::OnBtnInstall, eInstall(%d).\n", page);

    if (page == kFinishPage) {
        startedFromFinishPage_ = true;
        RunProduct(InstallDir(), kInstallModeArguments);
        view_.RequestClose();
        return;
    }
    if (page != kWelcomePage && page != kFailurePage) {
        WriteLog("OnBtnInstall(what \?\?\?)");
        return;
    }
    if (!RunPreChecks()) {
        if (config_.launch.silent != 0) {
            exitReason_ = ExitReason::Silent;
            view_.RequestClose();
        }
        return;
    }

    WriteLog("OnBtnInstall(OnInstall)");
    view_.ShowOptionsPanel(false);
    view_.SetControlVisible(ViewControl::CustomCheck, false);
    view_.SetControlVisible(ViewControl::HeaderText, false);
    if (config_.launch.silent == 0)
        cfgFlags_ = (desktopShortcut_ ? 0x1u : 0u) | (joinProgram_ ? 0x2u : 0u);

    // A new attempt starts with the ring, not with the last attempt's animation.
    downloadFinished_ = false;
    nothingDownloaded_ = false;
    downloadPercent_ = 0;
    installPermille_ = 0;
    page_ = kProgressPage;
    phase_ = kPhaseDownloading;
    view_.ShowPage(kProgressPage);
    if (!animationStarted_) {
        animationStarted_ = true;
        view_.StartProgressAnimation();
    }

    // The thread works on its own copy of the folder: the picker and the token
    // worker never share one string with it.
    const uint64_t attempt = ++attempt_;
    if (!StartWorker([this, dir = InstallDir(), attempt]() mutable { DoInstall(std::move(dir), attempt); })) {
        WriteLog("SetupDlg::OnBtnInstall cannot start the download thread.\n");
        ShowFailurePage();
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

void SetupController::ShowMessage(int stringKey) {
    BoxContent box;
    box.kind = QuestionKind::Notice;
    box.title = platform::AnsiToWide(productName_);
    box.text = GetString(stringKey);
    box.firstButton = GetString(kOkKey);
    view_.ShowNotice(box);
}

bool SetupController::RunPreChecks() {
    if (isX64_ && !system64_) {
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
    if (folder != previous)
        pathChanged_ = true;
    return true;
}

void SetupController::OnBtnBrower() {
    const std::wstring current = InstallDir();
    WriteLog("OnBtnBrower() path = %s", platform::WideToAnsi(current).c_str());
    if (!platform::IsDirectory(current))
        CreateDirectories(current);  // so that the picker can open it

    std::wstring picked;
    uint32_t error = 0;
    if (!services_.shell->PickFolder(GetString(kPickerTitleKey), current, picked, error)) {
        WriteLog("OnBtnBrower()NULL == idl, error = %p",
                 reinterpret_cast<void*>(static_cast<uintptr_t>(error)));
        return;
    }
    // The picker has no owner: the installation may have started while it was open.
    if (page_ != kWelcomePage) {
        WriteLog("OnBtnBrower() ignored: the installation has already started.");
        return;
    }
    const std::wstring folder =
        PickedInstallFolder(picked, platform::AnsiToWide(profile_.GetInstallFolderName()));
    SetInstallDir(folder);
    view_.SetFolderText(folder);
}

}  // namespace lm
