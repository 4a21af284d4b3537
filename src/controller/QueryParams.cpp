/*
 * Adds client, campaign and origin parameters to web addresses, masks a parameter's value, and
 * picks the thank-you address. New parameters go directly behind the question mark, ahead of those
 * already there, and each function returns a new string, so the additions can be chained.
 */
#include "controller/QueryParams.h"

#include <algorithm>
#include <cctype>

#include "config/ProductConfig.h"
#include "statistics/Base64.h"
#include "system/Strings.h"

namespace lm {

namespace {

// The block goes right after every "?"; an address without one gets "?" + block.
std::string InsertAfterQuestionMark(const std::string& url, const std::string& block) {
    // With block "b=2", "page" becomes "page?b=2" and "page?a=1" becomes "page?b=2&a=1".
    if (url.find('?') == std::string::npos)
        return url + "?" + block;
    return ReplaceAll(url, "?", "?" + block + "&");
}

}  // namespace

// Encodes byte by byte, so a UTF-8 character yields several escapes. "a b/c" becomes "a+b%2Fc".
std::string UrlEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because isalnum and the table index below both need values from 0 to 255.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string AppendClientParams(const std::string& url, const ClientParams& params) {
    // Base64 may contain "+", "/" and "=", which have their own meaning in a query, hence the
    // second encoding. This parameter is sent even when the id is empty, unlike the two below.
    std::string block = "client_m=" + UrlEncode(Base64Encode(params.machineId));
    if (!params.email.empty())
        block += "&client_e=" + UrlEncode(Base64Encode(params.email));
    // The token comes from a server: encoded, it cannot add or cut parameters.
    if (!params.token.empty())
        block += "&client_t=" + UrlEncode(params.token);
    return InsertAfterQuestionMark(url, block);
}

std::string AppendCampaignParams(const std::string& url, const CampaignParams& params, bool popup, int type,
                                 const std::string& extra) {
    std::string result = url;
    // The block is inserted by replacing "?", so an address without one would come back unchanged.
    if (result.find('?') == std::string::npos)
        result += "?";
    const std::string brand = AsciiLower(params.brandFolder);
    const std::string app = AsciiLower(params.appCodeName);
    std::string block = "c_bm=" + brand + "&c_app=" + app + "&c_sys=" + (params.x64Build ? "x64" : "x86") +
                        (popup ? "&c_dt=popup" : "&c_dt=click") + "&c_wh=install";
    // An address that already carries "&c_ad=" keeps its own value, and then type and extra have
    // no effect.
    if (result.find("&c_ad=") == std::string::npos) {
        block += "&c_ad=" + brand + "_" + app;
        switch (type) {
            case kCampaignThankYou:
                block += "_thankyou";
                break;
            case kCampaignInstallOverOld:
                block += "_intsall_old";
                break;
            case kCampaignExtra:
                block += "_" + extra;
                break;
            default:
                break;
        }
    }
    // The closing "&" separates the block from parameters that followed the "?". With brand "X",
    // app "Y", an x64 click and the thank-you type, "&c_ad=x_y_thankyou" stands before the
    // version.
    block += "&c_ver=" + params.statsVersion + "&";
    return ReplaceAll(result, "?", "?" + block);
}

std::string AppendAppFrom(const std::string& url, const std::string& appFrom) {
    if (appFrom.empty())
        return url;
    return InsertAfterQuestionMark(url, "c_app_from=" + appFrom);
}

// Masking "client_t" turns "p?client_t=abc&x=1" into "p?client_t=***&x=1"; repeated parameters are
// masked too.
std::string MaskQueryValue(const std::string& url, const std::string& name) {
    std::string result = url;
    for (size_t at = 0; (at = result.find(name + "=", at)) != std::string::npos;) {
        // Keeps a longer name that merely ends in `name` from being masked.
        const bool wholeName = at == 0 || result[at - 1] == '?' || result[at - 1] == '&';
        const size_t valueStart = at + name.size() + 1;
        if (!wholeName) {
            at = valueStart;
            continue;
        }
        // For the last parameter the search finds no delimiter, and min turns that into the end of
        // the string.
        const size_t valueEnd = std::min(result.find_first_of("&#", valueStart), result.size());
        result.replace(valueStart, valueEnd - valueStart, "***");
        // Continues behind the three asterisks, since the replacement may have changed the
        // string's length.
        at = valueStart + 3;
    }
    return result;
}

// An older edition decides first, and the build then picks between the two addresses of that
// group.
std::string ThankYouBaseUrl(const IProductConfig& config, bool x64Build, bool hasOlderEdition) {
    if (hasOlderEdition)
        return x64Build ? config.GetThankYouUrlOverOldX64() : config.GetThankYouUrlOverOld();
    return x64Build ? config.GetThankYouUrlX64() : config.GetThankYouUrl();
}

}  // namespace lm
