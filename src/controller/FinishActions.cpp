// What the controller does for the user around the end: the thank-you page,
// the product's start (once), and the licence and programme pages. Every
// address gets the client, campaign and channel blocks.
#include "controller/ProductStartRules.h"
#include "controller/QueryParams.h"
#include "controller/SetupController.h"
#include "startup/ProductConfig.h"
#include "statistics/WebStatsManager.h"
#include "system/Log.h"
#include "system/Platform.h"

namespace lm {

std::string SetupController::AppendAllParams(const std::string& url, bool popup, int type) {
    ClientParams client;
    client.machineId = services_.system->MachineId();
    client.email = userEmail_;
    client.token = GetCurrentUserToken();
    CampaignParams campaign;
    campaign.brandFolder = profile_.GetBrandFolder();
    campaign.appCodeName = profile_.GetAppCodeName();
    campaign.x64Build = isX64_;
    campaign.statsVersion = statsVersion_;
    return AppendAppFrom(AppendCampaignParams(AppendClientParams(url, client), campaign, popup, type),
                         appFrom_);
}

bool SetupController::ShowFinishWebPage(bool isNew, bool hasOlder) {
    if (config_.launch.showThankYouPage == 0)
        return false;
    WriteLog("ShowFinishWebPage bNewFlag(%d)", isNew ? 1 : 0);
    if (!isNew)
        return false;
    const std::string base = ThankYouBaseUrl(profile_, isX64_, hasOlder) + productVersion_;
    WriteLog("ShowFinishWebPage : bNewFlag.\n");
    const std::string url =
        AppendAllParams(base, true, hasOlder ? kCampaignInstallOverOld : kCampaignThankYou);
    WriteLog("thankyou url: %s\n", MaskQueryValue(url, "client_t").c_str());
    const int result = services_.shell->OpenUrl(url);
    thankYouResult_ = result;
    WriteLog("ShellExecute return : %d\n", result);
    return true;
}

void SetupController::RunProduct(const std::wstring& installDir, const std::wstring& extraArguments) {
    // The finish page's button and the automatic start can both ask: one start only.
    if (productStarted_.exchange(true))
        return;
    ProductStartFacts facts;
    facts.installDir = installDir;
    facts.mainExeName = isX64_ ? profile_.GetMainExeNameX64() : profile_.GetMainExeName();
    facts.extraArguments = extraArguments;
    {
        std::lock_guard<std::mutex> hold(campaignLock_);
        facts.option = option_;
        facts.source = source_;
    }
    facts.elevatedOnVista = services_.system->IsElevatedOnVista();
    const ProductStart start = BuildProductStart(facts);
    services_.shell->StartProduct(start);
    WriteLog("Run Kav!!! %s  - %s \n", platform::WideToAnsi(start.programPath).c_str(),
             platform::WideToAnsi(start.arguments).c_str());
    WriteLog("Finish and Close Setup!");
}

void SetupController::OpenLink(const std::string& baseUrl) {
    services_.shell->OpenUrl(AppendAllParams(baseUrl + productVersion_, false, kCampaignPlain));
}

}  // namespace lm
