// What the controller does for the user around the end, and what it asks about
// an installed product: the thank-you page, the product's start (once), the
// licence and programme pages, the campaign values they carry, and whether
// this installation is new. Every address gets the client, campaign and
// channel blocks.
#pragma once

#include <mutex>
#include <string>

#include "controller/FinishFacts.h"
#include "controller/SetupServices.h"
#include "config/LaunchOptions.h"

namespace lm {

class IProductConfig;

// What the controller learned about the product and the run when it started;
// fixed before any worker thread starts.
struct ProductFacts {
    std::string productName;
    std::string productVersion;  // "1.3.3.7"
    std::string statsVersion;    // "1337"
    std::string buildDate;
    std::wstring displayVersionText;
    std::string appFrom;
    std::string userEmail;
    bool isX64 = false;
    bool system64 = false;
    bool isStoreEdition = false;
};

struct CampaignValues {
    std::string option;
    std::string source;
};

class FinishActions {
public:
    FinishActions(const SetupServices& services, const IProductConfig& profile, const LaunchOptions& launch,
                  const ProductFacts& product, FinishFactsStore& facts);

    void SetCampaign(const CampaignValues& values);
    CampaignValues Campaign() const;
    // The values again from the program's own file name (when it carries
    // them), logged as at the start; what the full installer gets.
    CampaignValues CampaignFromOwnName();

    // Opens the thank-you page after a new installation; whether one was opened.
    bool ShowFinishWebPage(bool isNew, bool hasOlder);
    // Starts the installed product with the desktop user's rights; only the first call does.
    void RunProduct(const std::wstring& installDir, const std::wstring& extraArguments);
    void OpenLink(const std::string& baseUrl);

    // "InstallLocation" of the earlier installation's uninstall entry, logged; empty when none.
    std::wstring FindOldInstallPath();
    // Whether the profile's previous edition is installed.
    bool HasOlderEdition();
    // Whether installing into `installDir` is a first installation (no
    // uninstaller there, no earlier installation, no AppData folder).
    bool IsNewInstall(const std::wstring& installDir);

private:
    std::string AppendAllParams(const std::string& url, bool popup, int type);

    const SetupServices services_;
    const IProductConfig& profile_;
    const LaunchOptions& launch_;
    const ProductFacts& product_;
    FinishFactsStore& facts_;
    mutable std::mutex campaignLock_;
    CampaignValues campaign_;
};

}  // namespace lm
