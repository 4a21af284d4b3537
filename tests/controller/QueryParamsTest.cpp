// The three query builders, their order, the token's encoding and its mask,
// and the thank-you page choice.
#include <gtest/gtest.h>

#include "ControllerFakes.h"
#include "controller/QueryParams.h"

namespace lm {
namespace {

// The id has 17 characters, which Base64 turns into 24 with one "=" of padding; that "=" is the
// %3D at the end.
const std::string kMachine = "client_m=MDAtMTEtMjItMzMtNDQtNTU%3D";  // Base64 of the id, "=" encoded

// The machine id is fixed so that it matches kMachine. An email or token left empty adds no
// parameter of its own.
ClientParams Client(const std::string& email = {}, const std::string& token = {}) {
    ClientParams params;
    params.machineId = "00-11-22-33-44-55";
    params.email = email;
    params.token = token;
    return params;
}

TEST(QueryParamsTest, UrlEncoding) {
    EXPECT_EQ(UrlEncode("aZ09-_.~"), "aZ09-_.~");
    // A space becomes "+", the form style, not %20; the separators "&", "=", "?", "#" and "/"
    // become % and two uppercase hex digits.
    EXPECT_EQ(UrlEncode("a b&c=d?e#f/"), "a+b%26c%3Dd%3Fe%23f%2F");
    // Encoding works byte by byte: one accented letter is two bytes in UTF-8 and so gives two
    // escapes.
    EXPECT_EQ(UrlEncode("\xC3\xA9"), "%C3%A9");
    EXPECT_EQ(UrlEncode(""), "");
}

TEST(QueryParamsTest, ClientBlock) {
    struct Case {
        std::string url, email, token, expected;
    };
    const Case cases[] = {
        {"http://h/p", "", "", "http://h/p?" + kMachine},
        {"http://h/p?a=1", "", "", "http://h/p?" + kMachine + "&a=1"},
        {"http://h/p?a=1", "a@b.c", "", "http://h/p?" + kMachine + "&client_e=YUBiLmM%3D&a=1"},
        {"http://h/p", "", "T0k3n",
         "http://h/p?" + kMachine + "&client_t=T0k3n"},  // ordinary tokens unchanged
        // A token with "&", "#", "?" or a space cannot add or cut parameters.
        {"http://h/p", "", "a&b=c #d?e", "http://h/p?" + kMachine + "&client_t=a%26b%3Dc+%23d%3Fe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppendClientParams(c.url, Client(c.email, c.token)), c.expected) << c.url << " " << c.token;
}

TEST(QueryParamsTest, CampaignBlockByTypeAndPopup) {
    CampaignParams params;
    params.appCodeName = "lumetra_photo_enhancer";
    params.x64Build = true;
    params.statsVersion = "1337";
    // brandFolder is still unset here, so c_bm is empty and each generated c_ad below starts with
    // a bare "_".
    const std::string common = "c_bm=&c_app=lumetra_photo_enhancer&c_sys=x64";
    struct Case {
        std::string url;
        bool popup;
        int type;
        std::string expected;
    };
    // Unlike the client block, this one ends with "&" even when nothing follows. An address that
    // already ends in "?" gets no second one.
    const Case cases[] = {
        {"http://h/p?a=1", true, kCampaignThankYou,
         "http://h/p?" + common +
             "&c_dt=popup&c_wh=install&c_ad=_lumetra_photo_enhancer_thankyou&c_ver=1337&a=1"},
        {"http://h/p", false, kCampaignPlain,
         "http://h/p?" + common + "&c_dt=click&c_wh=install&c_ad=_lumetra_photo_enhancer&c_ver=1337&"},
        {"http://h/p?", true, kCampaignInstallOverOld,
         "http://h/p?" + common +
             "&c_dt=popup&c_wh=install&c_ad=_lumetra_photo_enhancer_intsall_old&c_ver=1337&"},
        {"http://h/p?a=1", false, kCampaignExtra,
         "http://h/p?" + common +
             "&c_dt=click&c_wh=install&c_ad=_lumetra_photo_enhancer_extra&c_ver=1337&a=1"},
        // An address that names its own c_ad keeps it.
        {"http://h/p?x=1&c_ad=mine", false, kCampaignThankYou,
         "http://h/p?" + common + "&c_dt=click&c_wh=install&c_ver=1337&x=1&c_ad=mine"},
    };
    // "extra" is passed for every row, but only kCampaignExtra puts it at the end of c_ad.
    for (const Case& c : cases)
        EXPECT_EQ(AppendCampaignParams(c.url, params, c.popup, c.type, "extra"), c.expected) << c.url;

    // With a brand set, c_ad is brand, "_" and application name. Both names are lowercased:
    // BrandCo and App_Code give brandco_app_code.
    params.brandFolder = "BrandCo";
    params.appCodeName = "App_Code";
    params.x64Build = false;
    EXPECT_EQ(AppendCampaignParams("http://h/p", params, true, kCampaignPlain),
              "http://h/p?c_bm=brandco&c_app=app_code&c_sys=x86&c_dt=popup&c_wh=install&c_ad=brandco_app_code"
              "&c_ver=1337&");
}

TEST(QueryParamsTest, DistributionChannel) {
    // An empty channel leaves the address untouched, without an empty c_app_from.
    EXPECT_EQ(AppendAppFrom("http://h/p?a=1", ""), "http://h/p?a=1");
    EXPECT_EQ(AppendAppFrom("http://h/p?a=1", "official"), "http://h/p?c_app_from=official&a=1");
    EXPECT_EQ(AppendAppFrom("http://h/p", "official"), "http://h/p?c_app_from=official");
}

TEST(QueryParamsTest, ThankYouAddressOrderAndMask) {
    CampaignParams campaign;
    campaign.appCodeName = "lumetra_photo_enhancer";
    campaign.x64Build = true;
    campaign.statsVersion = "1337";
    const std::string base =
        "http://h/thank-you/?source=client_enhancer&mode=online_download&version=1.3.3.7";
    // The calls run from the inside out and each inserts its block right after "?", so the last
    // one applied comes first: channel, campaign, client, then the page's own query. Changing the
    // nesting changes the order expected below.
    const std::string url = AppendAppFrom(AppendCampaignParams(AppendClientParams(base, Client("", "tok?en")),
                                                               campaign, true, kCampaignThankYou),
                                          "official");
    // The "?" inside the token arrives as %3F, so the finished address still has a single "?".
    const std::string expected =
        "http://h/thank-you/?c_app_from=official&c_bm=&c_app=lumetra_photo_enhancer&c_sys=x64&c_dt=popup"
        "&c_wh=install&c_ad=_lumetra_photo_enhancer_thankyou&c_ver=1337&" +
        kMachine + "&client_t=tok%3Fen&source=client_enhancer&mode=online_download&version=1.3.3.7";
    EXPECT_EQ(url, expected);
    const std::string masked = MaskQueryValue(url, "client_t");
    // "tok" occurs nowhere else in this address, so finding none shows that the token's beginning
    // is gone too.
    EXPECT_EQ(masked.find("tok"), std::string::npos);
    EXPECT_NE(masked.find("&client_t=***&source="), std::string::npos);
    // The name must match as a whole: xclient_t merely ends in client_t and keeps its value. A
    // value that ends the address, with no "&" after it, is masked as well.
    EXPECT_EQ(MaskQueryValue("http://h/?xclient_t=1&client_t=2", "client_t"),
              "http://h/?xclient_t=1&client_t=***");
}

TEST(QueryParamsTest, ThankYouPageChoice) {
    const test::TestProfile profile;  // four pages that differ
    struct Case {
        bool x64Build, hasOlder;
        const char* page;
    };
    // All four combinations are listed: hasOlder picks thank-you or upgraded, x64Build picks the
    // folder below it, so swapped flags would fail the two middle rows.
    const Case cases[] = {
        {false, false, "https://lumetra.example/thank-you/x86/?mode=online&version="},
        {true, false, "https://lumetra.example/thank-you/x64/?mode=online&version="},
        {false, true, "https://lumetra.example/upgraded/x86/?mode=online&version="},
        {true, true, "https://lumetra.example/upgraded/x64/?mode=online&version="},
    };
    // A failure prints the two flags as digits; "10" is the x64 build with no older version.
    for (const Case& c : cases)
        EXPECT_EQ(ThankYouBaseUrl(profile, c.x64Build, c.hasOlder), c.page) << c.x64Build << c.hasOlder;
}

}  // namespace
}  // namespace lm
