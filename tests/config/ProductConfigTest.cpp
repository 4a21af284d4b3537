/*
 * Checks the answers of the shared product profile and of the free functions around it: report
 * address by language, architecture choice, list splitting and the supported-systems mask.
 * Expected addresses are put together from build settings macros, so another host in the settings
 * needs no edit here. A second, almost empty profile shows what the base class answers when a
 * product does not override it. Where a result could depend on the machine, the test passes the
 * inputs in or compares two calls.
 */
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "config/ProductConfig.h"
#include "system/Platform.h"

namespace lm {
namespace {

// The first operand is made a std::string because two plain literals cannot be joined with +.
// Expressions that start with kScheme can then append macros and literals directly.
const std::string kScheme = std::string(LUMETRA_SECURE_SCHEME) + "://";

TEST(ProductConfigTest, AnswersTheLumetraProfile) {
    auto config = GetProductConfig();
    // This one is fatal because the lines below dereference the pointer.
    ASSERT_TRUE(config);
    EXPECT_EQ(config, GetProductConfig());  // one shared instance
    EXPECT_EQ(config->GetBrandFolder(), "");
    EXPECT_EQ(config->GetProductName(), "Lumetra PC");
    EXPECT_EQ(config->GetProductTitle(), "Lumetra PC");
    EXPECT_EQ(config->GetInstallFolderName(), "Lumetra PC");
    EXPECT_EQ(config->GetDataFolderName(), "Lumetra");
    EXPECT_EQ(config->GetStoreInstallFolderName(), "Lumetra PC");
    EXPECT_EQ(config->GetAppId(), "1041");
    EXPECT_EQ(config->GetAppIdX64(), "1041");
    EXPECT_EQ(config->GetRegistryKeyName(), "");
    EXPECT_EQ(config->GetMainExeName(), "Lumetra PC.exe");
    EXPECT_EQ(config->GetMainExeNameX64(), "Lumetra PC.exe");
    EXPECT_EQ(config->GetArchitectureMode(), 16);
    EXPECT_EQ(config->GetSupportedSystems(), 255);
    // The main program stands twice because its 32-bit and 64-bit names are equal in this profile,
    // and the list is not reduced to unique names. SplitListKeepsEmptyEntries counts five entries
    // from this same string.
    EXPECT_EQ(config->GetProcessesToClose(),
              "Lumetra PC.exe,Lumetra PC.exe,liveUpdate.exe,Report.exe,UpdateCopy.exe");
    EXPECT_EQ(config->GetCompanionFiles(), "");
    EXPECT_EQ(config->GetAppCodeName(), "lumetra_photo_enhancer");
    EXPECT_EQ(config->GetSiteDomain(), LUMETRA_WEB_HOST);
    EXPECT_EQ(config->GetDisplayDomain(), LUMETRA_WEB_HOST);
    // The expected address stops right after "version=", so the profile itself supplies no version
    // value.
    EXPECT_EQ(config->GetLicenseUrl(),
              kScheme + LUMETRA_WEB_HOST + "/user-license-agreement/?source=client_enhancer&version=");
    EXPECT_EQ(config->GetExperienceProgramUrl(),
              kScheme + LUMETRA_WEB_HOST + "/user-experience/?source=client_enhancer&version=");
    EXPECT_EQ(config->GetHomePageUrl(), kScheme + LUMETRA_WEB_HOST);
    EXPECT_EQ(config->GetCompanyName(), "Lumetra Technology., Limited");
    EXPECT_EQ(config->GetPreviousUninstallKey(), "");
    const std::string thankYou = kScheme + LUMETRA_DOWNLOAD_SITE_HOST +
                                 "/thank-you/?source=client_enhancer&mode=online_download&version=";
    const std::string offline = kScheme + LUMETRA_DOWNLOAD_SITE_HOST +
                                "/thank-you/?source=client_enhancer&mode=offline_download&version=";
    EXPECT_EQ(config->GetThankYouUrl(), thankYou);
    EXPECT_EQ(config->GetThankYouUrlX64(), thankYou);
    EXPECT_EQ(config->GetThankYouUrlOverOld(), "");
    EXPECT_EQ(config->GetThankYouUrlOverOldX64(), "");
    EXPECT_EQ(config->GetOfflineThankYouUrl(), offline);
    EXPECT_EQ(config->GetOfflineThankYouUrlX64(), offline);
    // Silent installs share the offline page in this profile, so both pairs are compared with the
    // same string.
    EXPECT_EQ(config->GetSilentThankYouUrl(), offline);
    EXPECT_EQ(config->GetSilentThankYouUrlX64(), offline);
    EXPECT_EQ(config->GetOfflineThankYouUrlOverOld(), "");
    EXPECT_EQ(config->GetOfflineThankYouUrlOverOldX64(), "");
    EXPECT_EQ(config->GetUninstallDoneUrl(), "");
    EXPECT_FALSE(config->UsesSurveyUninstallLayout());
    EXPECT_TRUE(config->GetSurveyEntries().empty());
    EXPECT_TRUE(config->GetUninstallRecommendations().empty());

    const SkinColours colours = config->GetSkinColours();
    EXPECT_EQ(colours[0], Rgb(255, 255, 255));
    // Written as a literal so that the byte order is checked without relying on Rgb: 244 is 0xF4
    // in the high byte, 137 is 0x89, and 27 is 0x1B in the low byte.
    EXPECT_EQ(colours[4], 0xF4891Bu);  // (27,137,244) as 0x00BBGGRR
    EXPECT_EQ(colours[7], Rgb(241, 143, 4));
    EXPECT_EQ(colours[11], Rgb(215, 0, 215));
    const SkinColours2 second = config->GetSkinColours2();
    EXPECT_EQ(second,
              (SkinColours2{Rgb(14, 106, 184), Rgb(118, 118, 118), Rgb(55, 55, 55), Rgb(55, 55, 55)}));
}

// The smallest profile that can be instantiated. It leaves out GetStoreInstallFolderName and the
// two colour tables, so calls to those reach the base class. Only the product name is non-empty,
// which makes a fallback to it visible. A new pure virtual in ProductConfigBase needs an answer
// here too, or BaseDefaults stops compiling.
struct BaseOnly final : ProductConfigBase {
    std::string GetBrandFolder() const override { return ""; }
    std::string GetProductName() const override { return "Other"; }
    std::string GetProductTitle() const override { return ""; }
    std::string GetInstallFolderName() const override { return ""; }
    std::string GetDataFolderName() const override { return ""; }
    std::string GetAppId() const override { return ""; }
    std::string GetAppIdX64() const override { return ""; }
    std::string GetMainExeName() const override { return ""; }
    std::string GetMainExeNameX64() const override { return ""; }
    int GetArchitectureMode() const override { return 0; }
    int GetSupportedSystems() const override { return 0; }
    std::string GetProcessesToClose() const override { return ""; }
    std::string GetCompanionFiles() const override { return ""; }
    std::string GetAppCodeName() const override { return ""; }
    std::string GetSiteDomain() const override { return ""; }
    std::string GetReportUrl() const override { return ""; }
    std::string GetDisplayDomain() const override { return ""; }
    std::string GetLicenseUrl() const override { return ""; }
    std::string GetExperienceProgramUrl() const override { return ""; }
    std::string GetHomePageUrl() const override { return ""; }
    std::string GetCompanyName() const override { return ""; }
    std::string GetThankYouUrl() const override { return ""; }
    std::string GetThankYouUrlX64() const override { return ""; }
    std::string GetOfflineThankYouUrl() const override { return ""; }
    std::string GetOfflineThankYouUrlX64() const override { return ""; }
    std::string GetSilentThankYouUrl() const override { return ""; }
    std::string GetSilentThankYouUrlX64() const override { return ""; }
};

TEST(ProductConfigTest, BaseDefaults) {
    BaseOnly base;
    // The base class falls back to the product name for the store folder.
    EXPECT_EQ(base.GetStoreInstallFolderName(), "Other");
    // The base table starts with orange where the Lumetra profile has white, so this would fail if
    // the two tables were mixed up.
    EXPECT_EQ(base.GetSkinColours()[0], Rgb(241, 143, 4));
    EXPECT_EQ(base.GetSkinColours()[8], Rgb(255, 237, 199));
    EXPECT_EQ(base.GetSkinColours2()[0], Rgb(14, 106, 184));
}

TEST(ProductConfigTest, ReportEndpointFollowsTheSystemLanguage) {
    const std::string path = "/api/common_json_post/";
    EXPECT_EQ(ReportUrlForLanguage(0x0407), kScheme + LUMETRA_REPORT_HOST_GERMANY + path);  // German
    // A Windows language id keeps the primary language in its low ten bits: 0x0807 and 0x0407 both
    // give 0x07, so the regional variant must not change the host.
    EXPECT_EQ(ReportUrlForLanguage(0x0807), kScheme + LUMETRA_REPORT_HOST_GERMANY + path);  // Swiss German
    EXPECT_EQ(ReportUrlForLanguage(0x0411), kScheme + LUMETRA_REPORT_HOST_JAPAN + path);    // Japanese
    EXPECT_EQ(ReportUrlForLanguage(0x040C), kScheme + LUMETRA_REPORT_HOST_DEFAULT + path);  // French
    // The profile uses the language of the machine running the test, so the expected value is
    // computed rather than fixed.
    EXPECT_EQ(GetProductConfig()->GetReportUrl(), ReportUrlForLanguage(platform::SystemDefaultLangId()));
}

TEST(ProductConfigTest, ArchitectureRules) {
    // Mode 16 gives the 64-bit build whatever the second argument says, mode 17 follows that
    // argument, and mode 0 refuses even when it is true.
    EXPECT_TRUE(IsX64BuildFor(16, false));
    EXPECT_TRUE(IsX64BuildFor(17, true));
    EXPECT_FALSE(IsX64BuildFor(17, false));  // 32-bit names on a 32-bit system
    EXPECT_FALSE(IsX64BuildFor(0, true));
    EXPECT_EQ(GetArchitectureChoice(), 1);
    EXPECT_TRUE(IsX64Build());
    EXPECT_EQ(GetMainExeNameFor(true), "Lumetra PC.exe");
    EXPECT_EQ(GetAppIdFor(false), "1041");
    EXPECT_EQ(GetDataFolder(), L"Lumetra");
}

// Two commas in a row give an empty string between the neighbours, so code that walks the result
// must expect empty names.
TEST(ProductConfigTest, SplitListKeepsEmptyEntries) {
    EXPECT_EQ(SplitList("a.exe,,b.exe"), (std::vector<std::string>{"a.exe", "", "b.exe"}));
    EXPECT_EQ(SplitList(GetProductConfig()->GetProcessesToClose()).size(), 5u);
}

// Windows 10 and 11 both report version 10.0, so the build number has to separate them: with mask
// 0x20, build 19045 is accepted and 22621 is not.
TEST(ProductConfigTest, SupportedSystemsMask) {
    struct Case {
        int mask;
        uint32_t major, minor, build;
        bool supported;
    };
    const Case cases[] = {
        {255, 5, 1, 2600, true},      // 255 admits even Windows XP
        {0x7E, 5, 1, 2600, false},    // XP bit cleared
        {0x7E, 6, 1, 7601, true},     // Windows 7
        {0x20, 10, 0, 19045, true},   // Windows 10
        {0x20, 10, 0, 22621, false},  // Windows 11 is bit 64
        {0xC0, 10, 0, 22621, true},   // top bit ignored, 64 set
        {0x80, 10, 0, 19045, false},  // only the ignored top bit
        {0x7F, 6, 4, 9999, false},    // 6.4 maps to no bit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSystemSupported(c.mask, c.major, c.minor, c.build), c.supported)
            << c.mask << " " << c.major << "." << c.minor << "." << c.build;
    }
}

}  // namespace
}  // namespace lm
