// The product profile: every value that differs between products (names,
// folders, executables, registry names, web addresses, colours, supported
// systems) is answered here, so no other part holds such a value itself.
// The slot order of IProductConfig is part of the interface.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lm {

// Windows colour value 0x00BBGGRR.
using ColorRef = uint32_t;
constexpr ColorRef Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<ColorRef>(r) | (static_cast<ColorRef>(g) << 8) | (static_cast<ColorRef>(b) << 16);
}

using SkinColours = std::array<ColorRef, 12>;
using SkinColours2 = std::array<ColorRef, 4>;

class IProductConfig {
public:
    virtual std::string GetBrandFolder() const = 0;                            // 0
    virtual std::string GetProductName() const = 0;                            // 1
    virtual std::string GetProductTitle() const = 0;                           // 2
    virtual std::string GetInstallFolderName() const = 0;                      // 3
    virtual std::string GetDataFolderName() const = 0;                         // 4
    virtual std::string GetStoreInstallFolderName() const = 0;                 // 5
    virtual std::string GetAppId() const = 0;                                  // 6
    virtual std::string GetAppIdX64() const = 0;                               // 7
    virtual std::string GetRegistryKeyName() const = 0;                        // 8
    virtual std::string GetMainExeName() const = 0;                            // 9
    virtual std::string GetMainExeNameX64() const = 0;                         // 10
    virtual int GetArchitectureMode() const = 0;                               // 11
    virtual int GetSupportedSystems() const = 0;                               // 12
    virtual std::string GetProcessesToClose() const = 0;                       // 13
    virtual std::string GetCompanionFiles() const = 0;                         // 14
    virtual std::string GetAppCodeName() const = 0;                            // 15
    virtual std::string GetSiteDomain() const = 0;                             // 16
    virtual std::string GetReportUrl() const = 0;                              // 17
    virtual std::string GetDisplayDomain() const = 0;                          // 18
    virtual std::string GetLicenseUrl() const = 0;                             // 19
    virtual std::string GetExperienceProgramUrl() const = 0;                   // 20
    virtual std::string GetHomePageUrl() const = 0;                            // 21
    virtual std::string GetCompanyName() const = 0;                            // 22
    virtual std::string GetPreviousUninstallKey() const = 0;                   // 23
    virtual std::string GetThankYouUrl() const = 0;                            // 24
    virtual std::string GetThankYouUrlX64() const = 0;                         // 25
    virtual std::string GetThankYouUrlOverOld() const = 0;                     // 26
    virtual std::string GetThankYouUrlOverOldX64() const = 0;                  // 27
    virtual std::string GetOfflineThankYouUrl() const = 0;                     // 28
    virtual std::string GetOfflineThankYouUrlX64() const = 0;                  // 29
    virtual std::string GetSilentThankYouUrl() const = 0;                      // 30
    virtual std::string GetSilentThankYouUrlX64() const = 0;                   // 31
    virtual std::string GetOfflineThankYouUrlOverOld() const = 0;              // 32
    virtual std::string GetOfflineThankYouUrlOverOldX64() const = 0;           // 33
    virtual std::string GetUninstallDoneUrl() const = 0;                       // 34
    virtual bool UsesSurveyUninstallLayout() const = 0;                        // 35
    virtual std::vector<std::string> GetSurveyEntries() const = 0;             // 36
    virtual std::vector<std::string> GetUninstallRecommendations() const = 0;  // 37
    virtual SkinColours GetSkinColours() const = 0;                            // 38
    virtual SkinColours2 GetSkinColours2() const = 0;                          // 39

protected:
    // No virtual destructor by design: the shared pointer deletes the concrete class.
    ~IProductConfig() = default;
};

// Defaults most products share.
class ProductConfigBase : public IProductConfig {
public:
    std::string GetStoreInstallFolderName() const override { return GetProductName(); }
    std::string GetRegistryKeyName() const override { return {}; }
    std::string GetPreviousUninstallKey() const override { return {}; }
    std::string GetThankYouUrlOverOld() const override { return {}; }
    std::string GetThankYouUrlOverOldX64() const override { return {}; }
    std::string GetOfflineThankYouUrlOverOld() const override { return {}; }
    std::string GetOfflineThankYouUrlOverOldX64() const override { return {}; }
    std::string GetUninstallDoneUrl() const override { return {}; }
    bool UsesSurveyUninstallLayout() const override { return false; }
    std::vector<std::string> GetSurveyEntries() const override { return {}; }
    std::vector<std::string> GetUninstallRecommendations() const override { return {}; }
    SkinColours GetSkinColours() const override;
    SkinColours2 GetSkinColours2() const override;

protected:
    ~ProductConfigBase() = default;
};

// The profile of the one product this build installs. Where its answer is the
// base's default (slots 5, 8, 23, 26, 27, 32 to 37, 39), the base answers.
class LumetraPCProductConfig final : public ProductConfigBase {
public:
    std::string GetBrandFolder() const override { return {}; }
    std::string GetProductName() const override { return "Lumetra PC"; }
    std::string GetProductTitle() const override { return GetProductName(); }
    std::string GetInstallFolderName() const override { return GetProductName(); }
    std::string GetDataFolderName() const override { return "Lumetra"; }
    std::string GetAppId() const override { return "1041"; }
    std::string GetAppIdX64() const override { return "1041"; }
    std::string GetMainExeName() const override { return "Lumetra PC.exe"; }
    std::string GetMainExeNameX64() const override { return "Lumetra PC.exe"; }
    int GetArchitectureMode() const override { return 16; }
    int GetSupportedSystems() const override { return 255; }
    std::string GetProcessesToClose() const override;
    std::string GetCompanionFiles() const override { return {}; }
    std::string GetAppCodeName() const override { return "lumetra_photo_enhancer"; }
    std::string GetSiteDomain() const override;
    std::string GetReportUrl() const override;
    std::string GetDisplayDomain() const override;
    std::string GetLicenseUrl() const override;
    std::string GetExperienceProgramUrl() const override;
    std::string GetHomePageUrl() const override;
    std::string GetCompanyName() const override { return "Lumetra Technology., Limited"; }
    std::string GetThankYouUrl() const override;
    std::string GetThankYouUrlX64() const override { return GetThankYouUrl(); }
    std::string GetOfflineThankYouUrl() const override;
    std::string GetOfflineThankYouUrlX64() const override { return GetOfflineThankYouUrl(); }
    std::string GetSilentThankYouUrl() const override { return GetOfflineThankYouUrl(); }
    std::string GetSilentThankYouUrlX64() const override { return GetOfflineThankYouUrlX64(); }
    SkinColours GetSkinColours() const override;
};

// The shared profile, created on first use (start-up, before other threads).
std::shared_ptr<IProductConfig> GetProductConfig();

// The product's default version until the version resource has been read.
constexpr const char kDefaultProductVersion[] = "1.0.0.0";
// The installer's own version.
const char* InstallerVersion();
// The maker's legal-notice line shown by the setup window.
const char* LegalNotice();

// Statistics endpoint by system language: Japanese (primary id 17), German (7), any other.
std::string ReportUrlForLanguage(uint16_t langId);

// Convenience functions over the profile.
bool IsX64Build();
bool IsX64BuildFor(int architectureMode, bool system64);
int GetArchitectureChoice();
int GetArchitectureChoiceFor(int architectureMode);
std::wstring GetDataFolder();
std::wstring GetDataFolderFor(const IProductConfig& config);
std::string GetMainExeNameFor(bool x64Build);
std::string GetAppIdFor(bool x64Build);
std::vector<std::string> SplitList(const std::string& commaList);

// Bit of the supported-systems mask (slot 12) for a version; 0 when no bit applies.
int SupportedSystemBit(uint32_t major, uint32_t minor, uint32_t build);
// Whether a mask (slot 12) admits the version; 255 admits every system.
bool IsSystemSupported(int mask, uint32_t major, uint32_t minor, uint32_t build);

}  // namespace lm
