// The controller's initialisation when the window is created: the product's
// facts, the remembered options, the pages, the version, the install type, the
// statistics record with its start report and token worker, and the countdown.
#include <utility>

#include "controller/PayloadRules.h"
#include "controller/SetupController.h"
#include "controller/SetupIds.h"
#include "controller/VersionText.h"
#include "config/ProductConfig.h"
#include "statistics/InstallReport.h"
#include "statistics/MachineId.h"
#include "system/Folders.h"
#include "system/Log.h"
#include "system/Platform.h"
#include "system/Strings.h"
#include "localisation/Localisation.h"
#include "localisation/StringKeys.h"

namespace lm {

namespace {

// Value name that ReadRememberedOptions reads under the product's uninstall key; the two bits
// below are tested in what it returns.
constexpr char kCfgFlagValue[] = "cfg_flag";
// With 0x3 both boxes start ticked, with 0x2 only the join box, with 0 neither.
constexpr uint32_t kCfgDesktopShortcut = 0x1;
constexpr uint32_t kCfgJoinProgram = 0x2;
constexpr wchar_t kWinStore[] = L"winstore";

}  // namespace

// Runs the steps in the order of their dependencies. The product facts come first because the key
// names, the version and the folder are chosen from them; the record follows the version, the
// campaign and the install type because it copies all three; the workers come after the record
// because they use it.
void SetupController::OnInitDialog() {
    const LaunchOptions& launch = config_.launch;
    // 1-4: the title (the window has centred itself; this build has no local package).
    product_.productName = profile_.GetProductName();
    view_.SetTitle(platform::AnsiToWide(product_.productName + " Installer"));

    // 5-6: the language, the distribution channel.
    SelectLanguage(platform::AnsiToWide(product_.productName), 0);
    // An empty launch value falls back to the system's default. The cut at 259 characters leaves
    // shorter text whole.
    const std::wstring appFrom = launch.appFrom.empty() ? services_.system->AppFromDefault() : launch.appFrom;
    product_.appFrom = platform::WideToAnsi(appFrom.substr(0, 259));
    // Compares the launch value itself, so a default that happens to read "winstore" does not make
    // this the store edition. GetDefaultInstallFolder needs the flag further down.
    product_.isStoreEdition = launch.appFrom == kWinStore;

    // 7-8: skin, product facts.
    view_.LoadSkin();
    product_.system64 = services_.system->IsSystem64();
    // Must be known before ReadRememberedOptions, ReadVersionText and GetDefaultInstallFolder,
    // which each choose a key, a resource or a folder by it.
    product_.isX64 = IsX64BuildFor(profile_.GetArchitectureMode(), product_.system64);

    // 9-10: remembered options, machine identity.
    ReadRememberedOptions();
    WriteLog("Serial number is: %s", services_.system->MachineId().c_str());

    // 11: the pages, with the earlier installation's folder or the default one.
    const std::wstring oldPath = finish_.FindOldInstallPath();
    SetInstallDir(oldPath.empty() ? GetDefaultInstallFolder() : oldPath);
    PageSetup setup;
    setup.silent = launch.silent != 0;
    setup.installDir = InstallDir();
    // cfgFlags_ was refreshed by ReadRememberedOptions above, so the boxes open as they were
    // remembered.
    setup.desktopShortcut = (cfgFlags_ & kCfgDesktopShortcut) != 0;
    setup.joinProgram = (cfgFlags_ & kCfgJoinProgram) != 0;
    // The finish report tells what the boxes say, not what they might have said.
    facts_.Update([&setup](FinishFacts& facts) {
        facts.desktopShortcut = setup.desktopShortcut;
        facts.joinProgram = setup.joinProgram;
        // No remembered bit sets this one: it carries the value PageSetup starts with.
        facts.launchAfterInstall = setup.launchAfterInstall;
    });
    view_.BuildPages(setup);

    // 12-13: version, campaign values.
    ReadVersionText();
    // These are the command line's values. CampaignFromOwnName may still change them from the
    // setup's own file name just before the full installer is launched.
    CampaignValues campaign;
    campaign.option = platform::WideToOem(launch.option);
    campaign.source = platform::WideToOem(launch.source);
    finish_.SetCampaign(campaign);
    WriteLog("Option: %s.\n", campaign.option.c_str());
    WriteLog("Source: %s.\n", campaign.source.c_str());

    // 14-15: painting, install type.
    view_.StartPainting();
    // Looks at the Documents data folder and its Log subfolder, so it is asked before a record is
    // created whose log path lies in that same place.
    installType_ = DetectInstallType();
    WriteLog("Install type %s.\n", InstallTypeName(installType_));

    // 16-18: the statistics record, the start report, the token worker.
    CreateStatisticsRecord();
    // The worker gets the bare pointer, so stats_ has to stay alive and unreplaced while it runs.
    StartWorker([this] { services_.statistics->SendStartReport(stats_.get()); });
    // The folder is copied here, on the window's thread, so a folder chosen later on the page does
    // not reach the running worker.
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
        // A silent run with another action neither installs nor starts the countdown.
        if (launch.silentAction == 0)
            OnBtnInstall();
    } else {
        view_.StartTimer(kCountdownTimer, kCountdownPeriodMs);
    }
}

// Adds the architecture suffix according to both the profile's mode and the build chosen, so
// product_.isX64 must be set before the call.
std::string SetupController::ArchKeyName(const std::string& name) const {
    return WithArchSuffix(name, GetArchitectureChoiceFor(profile_.GetArchitectureMode()), product_.isX64);
}

void SetupController::ReadRememberedOptions() {
    const std::string keyName = ArchKeyName(profile_.GetInstallFolderName());
    // Starts from the current flags, so they remain the default when the read leaves the variable
    // untouched; its result is not examined.
    uint32_t flags = cfgFlags_;
    services_.system->ReadUninstallDword(keyName, kCfgFlagValue, flags);
    cfgFlags_ = flags;
    WriteLog("Read Setup Cfg Flag : %d, root(%s), key(%s).\n", static_cast<int32_t>(flags), keyName.c_str(),
             kCfgFlagValue);
}

// Fills the version fields from the text resource of the chosen build. A missing resource does not
// stop the setup: the parser then gets empty text, and whatever it makes of that goes into the
// same fields and the header.
void SetupController::ReadVersionText() {
    std::string text;
    const int id = product_.isX64 ? kVersionTextX64 : kVersionTextX86;
    const bool loaded = services_.system->LoadResourceText(id, L"txt", text);
    if (!loaded) {
        WriteLog("Get version error!!\n");
        // Drops anything a failed load may have left in the buffer, so that no partial text is
        // parsed.
        text.clear();
    }
    const VersionInfo info = ParseVersionText(text, GetString(kOfficialKey));
    product_.productVersion = info.productVersion;
    product_.statsVersion = info.statsVersion;
    product_.buildDate = info.buildDate;
    product_.displayVersionText = info.displayText;
    view_.SetHeaderText(product_.displayVersionText);
}

// Gathers the identity from product_, the profile and the campaign by value. A fact that changes
// after this call does not reach the identity, so the version and the install type must be settled
// first.
void SetupController::CreateStatisticsRecord() {
    const std::wstring base = LogBaseFolder(services_.system->DocumentsFolder());
    const std::wstring logFolder = JoinPath(JoinPath(base, GetDataFolderFor(profile_)), L"Log");
    // Stored in product_ as well as in the record, because AppendAllParams puts it on the web
    // links later.
    product_.userEmail = GetRegisteredUserEmail();

    ReportIdentity identity;
    // A configured address replaces the profile's; the user API address below follows the same
    // idea but leaves the record's own value when none is configured.
    identity.reportUrl = config_.reportUrl.empty() ? profile_.GetReportUrl() : config_.reportUrl;
    identity.uuid = NewRunId();
    identity.productId = profile_.GetAppCodeName();
    // Read back through the lock that guards the campaign, as a matching pair of option and
    // source.
    const CampaignValues campaign = finish_.Campaign();
    identity.option = campaign.option;
    identity.source = campaign.source;
    identity.version = product_.statsVersion;
    identity.logPath = JoinPath(logFolder, L"installEx.log");
    identity.webDomain = profile_.GetSiteDomain();
    identity.clientId = product_.isX64 ? profile_.GetAppIdX64() : profile_.GetAppId();
    identity.productName = product_.productName;
    identity.userEmail = product_.userEmail;
    identity.installType = InstallTypeName(installType_);
    identity.x64Edition = product_.isX64;
    identity.system64 = product_.system64;
    identity.silent = config_.launch.silent != 0;
    stats_ = std::make_unique<InstallReport>(identity);
    stats_->SetAppFrom(product_.appFrom);
    if (!config_.userApiUrl.empty())
        stats_->SetUserApiUrl(config_.userApiUrl);
}

// Used only when no earlier installation's folder was found. The build picks the Program Files
// folder and the store edition takes part in the folder's name.
std::wstring SetupController::GetDefaultInstallFolder() {
    const std::wstring base = services_.system->ProgramFilesFolder(product_.isX64);
    return JoinPath(base, InstallFolderName(profile_, product_.isStoreEdition));
}

std::string SetupController::GetRegisteredUserEmail() {
    // Without a brand folder the key would be "Software\\RegInfo\\Username": not ours to read.
    const std::string brand = profile_.GetBrandFolder();
    // The key path serves only as a test here; an empty one means there is no brand to read under,
    // and the record then carries an empty email.
    if (RegisteredEmailKeyPath(brand).empty())
        return {};
    return services_.system->ReadRegisteredEmail(brand);
}

// Collects three independent traces of an earlier use, namely a registered install location, a
// filled application data folder and a used Documents folder, and lets DecideInstallType weigh
// them.
InstallType SetupController::DetectInstallType() {
    const std::string product = profile_.GetProductName();
    // The x64 name is tried first and the plain name second, whichever build is being installed,
    // so an installation of the other architecture counts too.
    std::wstring installed = services_.system->ReadInstallLocation(product + " (x64)");
    if (installed.empty())
        installed = services_.system->ReadInstallLocation(product);

    const std::wstring dataFolder = GetDataFolderFor(profile_);
    const std::wstring appData = JoinPath(services_.system->AppDataFolder(), dataFolder);
    // An existing but empty folder is no sign of use.
    const bool appDataUsed = platform::IsDirectory(appData) && !ListFolder(appData, false).empty();

    const std::wstring documentsBase = services_.system->DocumentsFolder();
    const std::wstring documents = JoinPath(documentsBase, dataFolder);
    // The absolute-path test comes first: with an empty base the joined path would be relative and
    // would be looked up in the current directory. The Log subfolder is listed separately so that
    // the rule can weigh its contents apart from the rest.
    const bool documentsUsed =
        IsAbsolutePath(documentsBase) && platform::IsDirectory(documents) &&
        DocumentsFolderUsed(ListFolder(documents, false), ListFolder(JoinPath(documents, L"Log"), false));
    return DecideInstallType(!installed.empty(), appDataUsed, documentsUsed);
}

}  // namespace lm
