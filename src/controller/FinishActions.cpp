/*
 * Answers what the end of an installation needs to know and carries out what follows it: whether
 * an older product was there, which campaign values apply, which web page to open and how to start
 * the product. The campaign pair is shared between the window's thread and the attempt's thread
 * and is guarded by its own lock, while the results of the actions go into the finish facts.
 * IsNewInstall and HasOlderEdition are to be asked before the full installer runs, since it may
 * change the very traces they look for.
 */
#include "controller/FinishActions.h"

#include "controller/InstallRules.h"
#include "controller/ProductStartRules.h"
#include "controller/QueryParams.h"
#include "config/ProductConfig.h"
#include "statistics/WebStatsManager.h"
#include "system/Folders.h"
#include "system/Log.h"
#include "system/Platform.h"

namespace lm {

// Keeps references, so all five objects must outlive this one. Product facts filled in after
// construction are seen by later calls.
FinishActions::FinishActions(const SetupServices& services, const IProductConfig& profile,
                             const LaunchOptions& launch, const ProductFacts& product,
                             FinishFactsStore& facts)
    : services_(services), profile_(profile), launch_(launch), product_(product), facts_(facts) {}

// Option and source change together under the lock, so a reader on another thread never gets a
// mixed pair.
void FinishActions::SetCampaign(const CampaignValues& values) {
    std::lock_guard<std::mutex> hold(campaignLock_);
    campaign_ = values;
}

CampaignValues FinishActions::Campaign() const {
    std::lock_guard<std::mutex> hold(campaignLock_);
    return campaign_;
}

// Applies the file name rule to the stored pair itself, so RunProduct later passes on the same
// values as the installer's command line. It uses campaign_ directly, because calling Campaign()
// here would lock the same mutex twice.
CampaignValues FinishActions::CampaignFromOwnName() {
    std::lock_guard<std::mutex> hold(campaignLock_);
    ApplyFileNameRule(services_.system->OwnFileNameLower(), campaign_.option, campaign_.source);
    WriteLog("Option: %s.\n", campaign_.option.c_str());
    WriteLog("Source: %s.\n", campaign_.source.c_str());
    return campaign_;
}

// Builds the address from the inside out: the client's values, then the campaign's, then the
// distribution channel.
std::string FinishActions::AppendAllParams(const std::string& url, bool popup, int type) {
    ClientParams client;
    client.machineId = services_.system->MachineId();
    client.email = product_.userEmail;
    client.token = GetCurrentUserToken();
    CampaignParams campaign;
    campaign.brandFolder = profile_.GetBrandFolder();
    campaign.appCodeName = profile_.GetAppCodeName();
    campaign.x64Build = product_.isX64;
    campaign.statsVersion = product_.statsVersion;
    return AppendAppFrom(AppendCampaignParams(AppendClientParams(url, client), campaign, popup, type),
                         product_.appFrom);
}

// True means that the page was requested, not that it opened: the shell's result goes into
// thankYouResult. Only a new installation gets the page, and only when the launch options allow
// it.
bool FinishActions::ShowFinishWebPage(bool isNew, bool hasOlder) {
    if (launch_.showThankYouPage == 0)
        return false;
    WriteLog("ShowFinishWebPage bNewFlag(%d)", isNew ? 1 : 0);
    if (!isNew)
        return false;
    // The version is joined on without a separator, so the base address has to end where the
    // version belongs.
    const std::string base = ThankYouBaseUrl(profile_, product_.isX64, hasOlder) + product_.productVersion;
    WriteLog("ShowFinishWebPage : bNewFlag.\n");
    const std::string url =
        AppendAllParams(base, true, hasOlder ? kCampaignInstallOverOld : kCampaignThankYou);
    // The client_t value is masked in the log only; the opened address keeps it.
    WriteLog("thankyou url: %s\n", MaskQueryValue(url, "client_t").c_str());
    const int result = services_.shell->OpenUrl(url);
    facts_.Update([result](FinishFacts& facts) { facts.thankYouResult = result; });
    WriteLog("ShellExecute return : %d\n", result);
    return true;
}

void FinishActions::RunProduct(const std::wstring& installDir, const std::wstring& extraArguments) {
    // The finish page's button and the automatic start can both ask: one start only.
    const bool startedBefore = facts_.Update([](FinishFacts& facts) {
        // Reading and setting the flag in one update leaves no gap for a second caller. It is set
        // before the start and not cleared here, so a failed start is not tried again.
        const bool before = facts.productStarted;
        facts.productStarted = true;
        return before;
    });
    if (startedBefore)
        return;
    ProductStartFacts facts;
    facts.installDir = installDir;
    facts.mainExeName = product_.isX64 ? profile_.GetMainExeNameX64() : profile_.GetMainExeName();
    facts.extraArguments = extraArguments;
    // Read at the time of the start, so it includes what the file name rule changed.
    const CampaignValues campaign = Campaign();
    facts.option = campaign.option;
    facts.source = campaign.source;
    facts.elevatedOnVista = services_.system->IsElevatedOnVista();
    const ProductStart start = BuildProductStart(facts);
    services_.shell->StartProduct(start);
    WriteLog("Run Kav!!! %s  - %s \n", platform::WideToAnsi(start.programPath).c_str(),
             platform::WideToAnsi(start.arguments).c_str());
    WriteLog("Finish and Close Setup!");
}

void FinishActions::OpenLink(const std::string& baseUrl) {
    services_.shell->OpenUrl(AppendAllParams(baseUrl + product_.productVersion, false, kCampaignPlain));
}

// Returns the registered location as it stands, or empty; whether the folder still exists is for
// the caller to check, as IsNewInstall does.
std::wstring FinishActions::FindOldInstallPath() {
    const std::wstring path =
        services_.system->ReadInstallLocation(OldInstallKeyName(profile_, product_.isX64));
    if (path.empty())
        WriteLog("Don't find install path for old version.\n");
    else
        WriteLog("Find install path: (%s)\n", platform::WideToAnsi(path).c_str());
    return path;
}

bool FinishActions::HasOlderEdition() {
    const std::string key = profile_.GetPreviousUninstallKey();
    // Without this test the second lookup would ask for a product named just " (x64)".
    if (key.empty())
        return false;
    return !services_.system->ReadInstallLocation(key).empty() ||
           !services_.system->ReadInstallLocation(key + " (x64)").empty();
}

// Any one of three traces makes the installation not new: an uninstaller in the target folder, an
// earlier installation's folder that still exists, or an application data folder.
bool FinishActions::IsNewInstall(const std::wstring& installDir) {
    const bool uninstallerThere = platform::PathExists(JoinPath(installDir, L"uninstall.exe"));
    WriteLog("Begin IsNewInstall : bHasOldVersion (%d)\n", uninstallerThere ? 1 : 0);
    bool hasOld = uninstallerThere;
    if (!hasOld) {
        const std::wstring oldPath = FindOldInstallPath();
        // A registered path whose folder has gone does not count as an old version.
        hasOld = !oldPath.empty() && platform::IsDirectory(oldPath);
    }
    if (hasOld) {
        // A 0 in this line means that the earlier installation's folder decided, not the
        // uninstaller.
        WriteLog("IsNewInstall : bHasOldVersion(%d).\n", uninstallerThere ? 1 : 0);
        return false;
    }
    // Data left behind by a removed product is enough, even if the folder is empty.
    if (platform::IsDirectory(JoinPath(services_.system->AppDataFolder(), GetDataFolderFor(profile_)))) {
        WriteLog("IsNewInstall : appdata folder\n");
        return false;
    }
    return true;
}

}  // namespace lm
