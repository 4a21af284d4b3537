// The controller's state, its initialisation, the command and timer tables,
// the countdown and the close sequence.
#include "controller/SetupController.h"

#include <utility>

#include "controller/PayloadRules.h"
#include "controller/SetupIds.h"
#include "controller/VersionText.h"
#include "startup/ProductConfig.h"
#include "statistics/InstallReport.h"
#include "statistics/MachineId.h"
#include "system/Folders.h"
#include "system/Log.h"
#include "system/Platform.h"
#include "system/Strings.h"
#include "ui/Localisation.h"

namespace lm {

namespace {

constexpr char kCfgFlagValue[] = "cfg_flag";
constexpr uint32_t kCfgDesktopShortcut = 0x1;
constexpr uint32_t kCfgJoinProgram = 0x2;
constexpr uint32_t kClosePollMs = 1000;
constexpr int kQuitQuestionKey = 92;
constexpr int kYesKey = 19;
constexpr int kNoKey = 20;
constexpr int kCountdownKey = 53;
constexpr int kOfficialKey = 56;
constexpr wchar_t kWinStore[] = L"winstore";

}  // namespace

SetupController::SetupController(ISetupView& view, SetupServices services, ControllerConfig config)
    : view_(view),
      services_(std::move(services)),
      config_(std::move(config)),
      profile_(*config_.profile),
      productVersion_(kDefaultProductVersion),
      countdown_(config_.countdownFrom) {}

SetupController::~SetupController() = default;

// ---------------------------------------------------------------- initialisation

void SetupController::OnInitDialog() {
    const LaunchOptions& launch = config_.launch;
    // 1-4: the page and the title (the window has centred itself; this build has no local package).
    page_ = kWelcomePage;
    productName_ = profile_.GetProductName();
    view_.SetTitle(platform::AnsiToWide(productName_ + " Installer"));

    // 5-6: the language, the distribution channel.
    SelectLanguage(platform::AnsiToWide(productName_), 0);
    const std::wstring appFrom = launch.appFrom.empty() ? services_.system->AppFromDefault() : launch.appFrom;
    appFrom_ = platform::WideToAnsi(appFrom.substr(0, 259));
    isStoreEdition_ = launch.appFrom == kWinStore;

    // 7-8: skin, product facts.
    view_.LoadSkin();
    system64_ = services_.system->IsSystem64();
    isX64_ = IsX64BuildFor(profile_.GetArchitectureMode(), system64_);

    // 9-10: remembered options, machine identity.
    ReadRememberedOptions();
    WriteLog("Serial number is: %s", services_.system->MachineId().c_str());

    // 11: the pages, with the earlier installation's folder or the default one.
    const std::string oldPath = FindOldInstallPath();
    SetInstallDir(oldPath.empty() ? GetDefaultInstallFolder() : platform::AnsiToWide(oldPath));
    PageSetup setup;
    setup.silent = launch.silent != 0;
    setup.installDir = InstallDir();
    setup.desktopShortcut = (cfgFlags_ & kCfgDesktopShortcut) != 0;
    setup.joinProgram = (cfgFlags_ & kCfgJoinProgram) != 0;
    // The finish report tells what the boxes say, not what they might have said.
    desktopShortcut_ = setup.desktopShortcut;
    joinProgram_ = setup.joinProgram;
    launchAfterInstall_ = setup.launchAfterInstall;
    view_.BuildPages(setup);

    // 12-13: version, campaign values.
    ReadVersionText();
    {
        std::lock_guard<std::mutex> hold(campaignLock_);
        option_ = platform::WideToOem(launch.option);
        source_ = platform::WideToOem(launch.source);
        WriteLog("Option: %s.\n", option_.c_str());
        WriteLog("Source: %s.\n", source_.c_str());
    }

    // 14-15: painting, install type.
    view_.StartPainting();
    installType_ = DetectInstallType();
    WriteLog("Install type %s.\n", InstallTypeName(installType_));

    // 16-18: the statistics record, the start report, the token worker.
    CreateStatisticsRecord();
    StartWorker([this] { services_.statistics->SendStartReport(stats_.get()); });
    StartWorker(
        [this, dir = InstallDir()] { services_.statistics->RunCookieStep(*stats_, dir, tokenReady_); });

    // 19: this process's own progress block, when another installer runs it.
    if (launch.progressRelay != 0) {
        uint32_t error = 0;
        if (relay_.Open(launch.relayName, &error))
            WriteLog("Create Shared Memory success!\n");
        else
            WriteLog("Create Shared Memory fail! %d \n", static_cast<int>(error));
    }

    // 20: a silent run installs at once; otherwise the countdown starts.
    if (launch.silent != 0) {
        if (launch.silentAction == 0)
            OnBtnInstall();
    } else {
        view_.StartTimer(kCountdownTimer, kCountdownPeriodMs);
    }
}

std::string SetupController::ArchKeyName(const std::string& name) const {
    return WithArchSuffix(name, GetArchitectureChoiceFor(profile_.GetArchitectureMode()), isX64_);
}

void SetupController::ReadRememberedOptions() {
    const std::string keyName = ArchKeyName(profile_.GetInstallFolderName());
    uint32_t flags = cfgFlags_;
    services_.system->ReadUninstallDword(keyName, kCfgFlagValue, flags);
    cfgFlags_ = flags;
    WriteLog("Read Setup Cfg Flag : %d, root(%s), key(%s).\n", static_cast<int32_t>(flags), keyName.c_str(),
             kCfgFlagValue);
}

void SetupController::ReadVersionText() {
    std::string text;
    const int id = isX64_ ? kVersionTextX64 : kVersionTextX86;
    const bool loaded = services_.system->LoadResourceText(id, L"txt", text);
    if (!loaded) {
        WriteLog("Get version error!!\n");
        text.clear();
    }
    const VersionInfo info = ParseVersionText(text, GetString(kOfficialKey));
    productVersion_ = info.productVersion;
    statsVersion_ = info.statsVersion;
    buildDate_ = info.buildDate;
    displayVersionText_ = info.displayText;
    view_.SetHeaderText(displayVersionText_);
}

void SetupController::CreateStatisticsRecord() {
    std::wstring documents = services_.system->DocumentsFolder();
    const std::wstring logFolder = JoinPath(JoinPath(documents, GetDataFolderFor(profile_)), L"Log");
    userEmail_ = GetRegisteredUserEmail();

    ReportIdentity identity;
    identity.reportUrl = config_.reportUrl.empty() ? profile_.GetReportUrl() : config_.reportUrl;
    identity.uuid = NewRunId();
    identity.productId = profile_.GetAppCodeName();
    {
        std::lock_guard<std::mutex> hold(campaignLock_);
        identity.option = option_;
        identity.source = source_;
    }
    identity.version = statsVersion_;
    identity.logPath = platform::WideToAnsi(JoinPath(logFolder, L"installEx.log"));
    identity.webDomain = profile_.GetSiteDomain();
    identity.clientId = isX64_ ? profile_.GetAppIdX64() : profile_.GetAppId();
    identity.productName = productName_;
    identity.userEmail = userEmail_;
    identity.installType = InstallTypeName(installType_);
    identity.x64Edition = isX64_;
    identity.system64 = system64_;
    identity.silent = config_.launch.silent != 0;
    stats_ = std::make_unique<InstallReport>(identity);
    stats_->SetAppFrom(appFrom_);
    if (!config_.userApiUrl.empty())
        stats_->SetUserApiUrl(config_.userApiUrl);
}

std::string SetupController::FindOldInstallPath() {
    const std::string path = services_.system->ReadInstallLocation(OldInstallKeyName(profile_, isX64_));
    if (path.empty())
        WriteLog("Don't find install path for old version.\n");
    else
        WriteLog("Find install path: (%s)\n", path.c_str());
    return path;
}

std::wstring SetupController::GetDefaultInstallFolder() {
    const std::wstring base = services_.system->ProgramFilesFolder(isX64_);
    return JoinPath(base, InstallFolderName(profile_, isStoreEdition_));
}

std::string SetupController::GetRegisteredUserEmail() {
    // Without a brand folder the key would be "Software\\RegInfo\\Username": not ours to read.
    const std::string brand = profile_.GetBrandFolder();
    if (RegisteredEmailKeyPath(brand).empty())
        return {};
    return services_.system->ReadRegisteredEmail(brand);
}

InstallType SetupController::DetectInstallType() {
    const std::string product = profile_.GetProductName();
    std::string installed = services_.system->ReadInstallLocation(product + " (x64)");
    if (installed.empty())
        installed = services_.system->ReadInstallLocation(product);

    const std::wstring dataFolder = GetDataFolderFor(profile_);
    const std::wstring appData = JoinPath(services_.system->AppDataFolder(), dataFolder);
    const bool appDataUsed = platform::IsDirectory(appData) && !ListFolder(appData, false).empty();

    const std::wstring documents = JoinPath(services_.system->DocumentsFolder(), dataFolder);
    const bool documentsUsed =
        platform::IsDirectory(documents) &&
        DocumentsFolderUsed(ListFolder(documents, false), ListFolder(JoinPath(documents, L"Log"), false));
    return DecideInstallType(!installed.empty(), appDataUsed, documentsUsed);
}

// ---------------------------------------------------------------- commands and timers

bool SetupController::OnCommand(int commandId) {
    switch (commandId) {
        case kCmdCloseButton:
            exitReason_ = ExitReason::Button;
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
            OpenLink(profile_.GetLicenseUrl());
            return true;
        case kCmdBrowseButton:
            OnBtnBrower();
            return true;
        case kCmdDesktopShortcutCheck:
            desktopShortcut_ = view_.IsChecked(kCmdDesktopShortcutCheck);
            return true;
        case kCmdJoinProgramCheck:
            joinProgram_ = view_.IsChecked(kCmdJoinProgramCheck);
            return true;
        case kCmdProgramLink:
            OpenLink(profile_.GetExperienceProgramUrl());
            return true;
        case kCmdLaunchAfterInstallCheck:
            launchAfterInstall_ = view_.IsChecked(kCmdLaunchAfterInstallCheck);
            return true;
        default:
            return false;
    }
}

void SetupController::OnTimer(int timerId) {
    if (timerId == kCountdownTimer)
        Countdown();
    else if (timerId == kProgressChannelTimer)
        OnProgressChannelTick();
}

void SetupController::Countdown() {
    // Paused while the close question is open, so its 31st tick cannot start
    // the installation (and a second box) underneath it.
    if (closeState_ != kOpen)
        return;
    view_.SetCountdownText(ReplaceAll(GetString(kCountdownKey), L"XXX", std::to_wstring(countdown_)));
    if (countdown_-- == 0) {
        view_.StopTimer(kCountdownTimer);
        autoStarted_ = true;
        OnBtnInstall();
    }
}

void SetupController::OnProgressChannelTick() {
    const std::optional<int64_t> value = ParseProgressText(channel_.Read());
    if (value && *value >= 0 && *value <= 1000)
        SetInstallProgress(3, static_cast<uint32_t>(*value));
}

// ---------------------------------------------------------------- closing

void SetupController::OnClose() {
    // Once the question is open or the sequence runs, further closes (a second
    // WM_CLOSE, the automatic close after the product started) are ignored.
    int expected = kOpen;
    if (!closeState_.compare_exchange_strong(expected, kAsking))
        return;
    const int page = page_;
    if (config_.launch.silent == 0 && page != kFinishPage && page != kFailurePage) {
        BoxContent box;
        box.kind = QuestionKind::Quit;
        box.title = platform::AnsiToWide(productName_);
        box.text = GetString(kQuitQuestionKey);
        box.firstButton = GetString(kYesKey);
        box.secondButton = GetString(kNoKey);
        if (view_.AskQuestion(box) != BoxAnswer::First) {
            exitReason_ = ExitReason::None;
            closeState_ = kOpen;
            return;
        }
    }
    closeState_ = kClosing;
    view_.HideWindow();
    closing_ = true;
    closeWorkerDone_ = false;
    if (!StartWorker([this] { CloseWorker(); }))
        CloseWorker();  // no thread to be had: the report goes out on this one
    while (!closeWorkerDone_)
        services_.clock->SleepMs(kClosePollMs);
    view_.EndDialog(0);
}

void SetupController::CloseWorker() {
    services_.statistics->SendFinishReport(this);
    closeWorkerDone_ = true;
}

FinishOptions SetupController::GetFinishOptions() {
    FinishOptions options;
    options.autoInstall = autoStarted_;
    options.autoRunApp = autoRunApp_;
    options.runApp = startedFromFinishPage_ && !options.autoRunApp;
    options.changeInstallPath = pathChanged_;
    options.addPlan = joinProgram_;
    options.createDesktop = desktopShortcut_;
    options.shellExecuteResult = thankYouResult_;
    switch (exitReason_.load()) {
        case ExitReason::Button:
            options.closeWay = "botton";
            break;
        case ExitReason::Silent:
            options.closeWay = "silent";
            break;
        case ExitReason::None:
            options.closeWay = "other";
            break;
    }
    options.elevationFactsPresent = uacPresent_;
    options.elevationDialogContinued = uacDialogContinued_;
    options.elevationContinued = uacContinued_;
    options.elevationShown = uacShown_;
    options.elevationDialogShown = uacDialogShown_;
    return options;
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

ProgressSnapshot SetupController::Progress() const {
    ProgressSnapshot snapshot;
    snapshot.page = page_;
    snapshot.phase = phase_;
    snapshot.downloadPercent = downloadPercent_;
    snapshot.installPermille = installPermille_;
    snapshot.downloadFinished = downloadFinished_;
    snapshot.usingCdn = usingCdn_;
    snapshot.downloadStartTick = downloadStartTick_;
    return snapshot;
}

bool SetupController::GetDownloadInfo(DownloadInfo* info) {
    std::shared_ptr<IDownloader> engine;
    {
        std::lock_guard<std::mutex> hold(engineLock_);
        engine = downloader_;
    }
    return engine && engine->GetDownloadInfo(info) == S_OK;
}

void SetupController::ReportProgress(int32_t percent, int32_t speed, int32_t averageSpeed, bool cdn) {
    if (stats_)
        stats_->SetProgress(percent, speed, averageSpeed, cdn);
}

}  // namespace lm
