/*
 * Answers what is particular to the product and turns those answers into decisions for the rest of
 * the program. GetProductConfig hands out the single shared profile; the convenience functions
 * query it and pass its values to variants ending in For, or to rules that take plain arguments,
 * so the rules can be applied to other values as well. Web addresses are put together from build
 * settings, and the supported-systems check works on a bit mask.
 */
#include "config/ProductConfig.h"

#include "BuildSettings.h"
#include "system/Platform.h"
#include "system/Strings.h"
#include "system/SystemFacts.h"

namespace lm {

namespace {

// Nothing is inserted between host and path, so the path must be empty or begin with "/".
std::string SecureUrl(const char* host, const char* pathAndQuery) {
    return std::string(LUMETRA_SECURE_SCHEME) + "://" + host + pathAndQuery;
}

}  // namespace

SkinColours ProductConfigBase::GetSkinColours() const {
    // The colours have no names here, only positions, so their order must stay as the users of the
    // array expect it.
    return {Rgb(241, 143, 4),   Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(215, 215, 215),
            Rgb(241, 143, 4),   Rgb(241, 143, 4),   Rgb(241, 143, 4),   Rgb(241, 143, 4),
            Rgb(255, 237, 199), Rgb(241, 143, 4),   Rgb(241, 143, 4),   Rgb(215, 0, 215)};
}

SkinColours2 ProductConfigBase::GetSkinColours2() const {
    // Texts on white: the blue and the grey are dark enough for a 4.5 : 1 contrast.
    return {Rgb(14, 106, 184), Rgb(118, 118, 118), Rgb(55, 55, 55), Rgb(55, 55, 55)};
}

std::string LumetraPCProductConfig::GetProcessesToClose() const {
    return "Lumetra PC.exe,Lumetra PC.exe,liveUpdate.exe,Report.exe,UpdateCopy.exe";
}

std::string LumetraPCProductConfig::GetSiteDomain() const {
    return LUMETRA_WEB_HOST;
}

std::string LumetraPCProductConfig::GetReportUrl() const {
    return ReportUrlForLanguage(platform::SystemDefaultLangId());
}

std::string LumetraPCProductConfig::GetDisplayDomain() const {
    return LUMETRA_WEB_HOST;
}

std::string LumetraPCProductConfig::GetLicenseUrl() const {
    // The address stops after "version=", leaving the value to be appended.
    return SecureUrl(LUMETRA_WEB_HOST, "/user-license-agreement/?source=client_enhancer&version=");
}

std::string LumetraPCProductConfig::GetExperienceProgramUrl() const {
    return SecureUrl(LUMETRA_WEB_HOST, "/user-experience/?source=client_enhancer&version=");
}

std::string LumetraPCProductConfig::GetHomePageUrl() const {
    return SecureUrl(LUMETRA_WEB_HOST, "");
}

std::string LumetraPCProductConfig::GetThankYouUrl() const {
    return SecureUrl(LUMETRA_DOWNLOAD_SITE_HOST,
                     "/thank-you/?source=client_enhancer&mode=online_download&version=");
}

std::string LumetraPCProductConfig::GetOfflineThankYouUrl() const {
    return SecureUrl(LUMETRA_DOWNLOAD_SITE_HOST,
                     "/thank-you/?source=client_enhancer&mode=offline_download&version=");
}

// Replaces the base's main set only; the second set still comes from ProductConfigBase.
SkinColours LumetraPCProductConfig::GetSkinColours() const {
    return {Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(215, 215, 215),
            Rgb(27, 137, 244),  Rgb(63, 160, 255),  Rgb(63, 160, 255),  Rgb(241, 143, 4),
            Rgb(27, 137, 244),  Rgb(63, 160, 255),  Rgb(63, 160, 255),  Rgb(215, 0, 215)};
}

std::shared_ptr<IProductConfig> GetProductConfig() {
    static std::shared_ptr<IProductConfig> config = std::make_shared<LumetraPCProductConfig>();
    return config;
}

const char* InstallerVersion() {
    return LUMETRA_PRODUCT_VERSION;
}

const char* LegalNotice() {
    return LUMETRA_LEGAL_NOTICE;
}

std::string ReportUrlForLanguage(uint16_t langId) {
    const char* host = LUMETRA_REPORT_HOST_DEFAULT;
    // The low ten bits of a Windows language identifier are the primary language, the rest the
    // region. German in Germany (0x0407) and in Austria (0x0C07) both give 0x07 and so share a
    // host.
    switch (langId & 0x3FF) {
        case 0x11:
            host = LUMETRA_REPORT_HOST_JAPAN;
            break;
        case 0x07:
            host = LUMETRA_REPORT_HOST_GERMANY;
            break;
        default:
            break;
    }
    return SecureUrl(host, "/api/common_json_post/");
}

// Mode 16 means x64 on any system, 17 follows the system, and any other value means not x64. The
// current profile answers 16, so system64 has no influence on it.
bool IsX64BuildFor(int architectureMode, bool system64) {
    if (architectureMode == 16)
        return true;
    if (architectureMode == 17)
        return system64;
    return false;
}

bool IsX64Build() {
    return IsX64BuildFor(GetProductConfig()->GetArchitectureMode(), IsSystem64());
}

// Unlike IsX64BuildFor, this keeps "follow the system" (2) apart from "always x64" (1).
int GetArchitectureChoiceFor(int architectureMode) {
    switch (architectureMode) {
        case 17:
            return 2;
        case 16:
            return 1;
        default:
            return 0;
    }
}

int GetArchitectureChoice() {
    return GetArchitectureChoiceFor(GetProductConfig()->GetArchitectureMode());
}

std::wstring GetDataFolderFor(const IProductConfig& config) {
    std::string brand = config.GetBrandFolder();
    std::wstring data = platform::AnsiToWide(config.GetDataFolderName());
    // Without a brand there must be no leading separator: the current profile gives just
    // "Lumetra", while a brand "B" would give "B", the separator and "Lumetra".
    if (brand.empty())
        return data;
    return platform::AnsiToWide(brand) + platform::kPathSep + data;
}

std::wstring GetDataFolder() {
    return GetDataFolderFor(*GetProductConfig());
}

std::string GetMainExeNameFor(bool x64Build) {
    auto config = GetProductConfig();
    return x64Build ? config->GetMainExeNameX64() : config->GetMainExeName();
}

std::string GetAppIdFor(bool x64Build) {
    auto config = GetProductConfig();
    return x64Build ? config->GetAppIdX64() : config->GetAppId();
}

std::vector<std::string> SplitList(const std::string& commaList) {
    return SplitString(commaList, ',');
}

int SupportedSystemBit(uint32_t major, uint32_t minor, uint32_t build) {
    // Windows 11 still reports major version 10 and differs only by its build, from 22000 on, so
    // this test must come before the one for major 10. Only the low 16 bits count, because some
    // system calls set flags above them: 0xF00055F0 is read as 22000.
    if ((build & 0xFFFF) >= 22000)
        return 64;
    if (major >= 10)
        return 32;
    if (major < 6)
        return 1;
    if (major == 6) {
        // 6.0 is Vista, 6.1 Windows 7, 6.2 Windows 8 and 6.3 Windows 8.1.
        switch (minor) {
            case 0:
                return 2;
            case 1:
                return 4;
            case 2:
                return 8;
            case 3:
                return 16;
            default:
                return 0;
        }
    }
    return 0;  // 7, 8, 9: no Windows had these
}

bool IsSystemSupported(int mask, uint32_t major, uint32_t minor, uint32_t build) {
    // Must be answered before the bits are compared: version 7.0 has no bit, so it passes with 255
    // but would fail with 127.
    if (mask == 255)
        return true;
    // Mask 96 (32 + 64) admits Windows 10 and 11; Windows 7 has bit 4, and 4 & 96 is 0, so it is
    // refused.
    return (SupportedSystemBit(major, minor, build) & (mask & 0x7F)) != 0;
}

}  // namespace lm
