// The query blocks every web address the setup opens carries, so that the
// maker's site can attribute the visit: the client block (machine, e-mail,
// user token), the campaign block (brand, product, system, how the page was
// opened, version) and the distribution channel. Each builder puts its block
// right after the address's "?", so a thank-you address reads: channel block,
// campaign block, client block, then the profile's own query.
#pragma once

#include <string>

namespace lm {

class IProductConfig;

// Letters, digits and "-", "_", ".", "~" stay; a space becomes "+"; every
// other byte becomes "%" and two upper-case hex digits.
std::string UrlEncode(const std::string& text);

struct ClientParams {
    std::string machineId;
    std::string email;  // the registered user's e-mail; empty: none
    std::string token;  // the user token; empty: none
};

// "client_m=" + URL-encoded Base64 of the machine id, "&client_e=" + the same
// of the e-mail when there is one, "&client_t=" + the URL-encoded token when
// there is one. Appended with "?" to an address without one, else inserted
// after every "?" and followed by "&".
std::string AppendClientParams(const std::string& url, const ClientParams& params);

struct CampaignParams {
    std::string brandFolder;
    std::string appCodeName;
    bool x64Build = false;
    std::string statsVersion;  // the version without dots
};

// What "c_ad" says about the page.
enum CampaignPageType {
    kCampaignPlain = 0,
    kCampaignThankYou = 1,
    kCampaignInstallOverOld = 2,
    kCampaignExtra = 3,  // followed by "_" and the caller's text
};

std::string AppendCampaignParams(const std::string& url, const CampaignParams& params, bool popup, int type,
                                 const std::string& extra = {});

// "c_app_from=" + the channel; the address unchanged when the channel is empty.
std::string AppendAppFrom(const std::string& url, const std::string& appFrom);

// The address with the value of every `name`= parameter replaced by "***", for the log.
std::string MaskQueryValue(const std::string& url, const std::string& name);

// The thank-you page before the version is appended: after installing over
// an older edition the profile's "over old" page, else the plain one, each for
// the product's build.
std::string ThankYouBaseUrl(const IProductConfig& config, bool x64Build, bool hasOlderEdition);

}  // namespace lm
