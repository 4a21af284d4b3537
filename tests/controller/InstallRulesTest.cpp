// The controller's pure decisions: install type, registry key names, folders,
// version texts and the pre-check rules.
#include <gtest/gtest.h>

#include "ControllerFakes.h"
#include "controller/InstallRules.h"
#include "controller/PreCheckRules.h"
#include "controller/VersionText.h"
#include "system/Platform.h"

namespace lm {
namespace {

// The inputs are, in order, an existing installation, an app-data folder and a used documents
// folder. An existing installation is enough for Overwrite, documents alone give Reinstall, and
// app data together with documents gives Overwrite again.
TEST(InstallTypeTest, DecidesFromTheThreeFacts) {
    struct Case {
        bool installed, appData, documents;
        InstallType expected;
        const char* name;
    };
    const Case cases[] = {
        {false, false, false, InstallType::New, "new"},
        {false, false, true, InstallType::Reinstall, "reinstall"},
        {true, false, false, InstallType::Overwrite, "overwrite"},
        {false, true, true, InstallType::Overwrite, "overwrite"},
    };
    for (const Case& c : cases) {
        const InstallType type = DecideInstallType(c.installed, c.appData, c.documents);
        // The streamed flags print as digits, so a failure in the documents-only row shows 001.
        EXPECT_EQ(type, c.expected) << c.installed << c.appData << c.documents;
        EXPECT_STREQ(InstallTypeName(type), c.name);
    }
}

TEST(InstallTypeTest, OnlyTheRunningInstallersLogLeavesDocumentsUnused) {
    // The first list holds the folder's entries, the second those of its Log folder. The folder
    // counts as unused only for a lone "Log" that holds just install.log; one more name in either
    // list makes it used.
    EXPECT_FALSE(DocumentsFolderUsed({L"Log"}, {L"install.log"}));
    EXPECT_TRUE(DocumentsFolderUsed({L"Log"}, {L"install.log", L"installEx.log"}));
    EXPECT_TRUE(DocumentsFolderUsed({L"Log", L"settings.ini"}, {L"install.log"}));
    EXPECT_TRUE(DocumentsFolderUsed({L"Logs"}, {}));
    EXPECT_TRUE(DocumentsFolderUsed({}, {}));  // an empty folder is not the installer's own log
}

TEST(RegistryNamesTest, ArchitectureSuffixAndOldInstallKey) {
    // The suffix needs both choice 2 and the 64-bit flag; with just one of them the name comes
    // back unchanged.
    EXPECT_EQ(WithArchSuffix("Lumetra PC", 2, true), "Lumetra PC (x64)");
    EXPECT_EQ(WithArchSuffix("Lumetra PC", 2, false), "Lumetra PC");
    EXPECT_EQ(WithArchSuffix("Lumetra PC", 1, true), "Lumetra PC");

    test::TestProfile profile;  // mode 16: choice 1, never a suffix
    EXPECT_EQ(OldInstallKeyName(profile, true), "Lumetra PC");
    // Mode 17 acts as choice 2, so from here the suffix follows the flag alone.
    profile.architectureMode = 17;
    EXPECT_EQ(OldInstallKeyName(profile, true), "Lumetra PC (x64)");
    EXPECT_EQ(OldInstallKeyName(profile, false), "Lumetra PC");
    // A registry key set in the profile replaces the product name as the base. The suffix rule
    // still applies, because the mode is still 17.
    profile.registryKey = "LumetraKey";
    EXPECT_EQ(OldInstallKeyName(profile, true), "LumetraKey (x64)");
    EXPECT_EQ(OldInstallKeyName(profile, false), "LumetraKey");
}

TEST(RegistryNamesTest, RegisteredEmailKeyNeedsABrandFolder) {
    // An empty brand gives an empty path instead of a key path with a gap in the middle.
    EXPECT_EQ(RegisteredEmailKeyPath(""), "");
    EXPECT_EQ(RegisteredEmailKeyPath("Lumetra"), "Software\\Lumetra\\RegInfo\\Username");
}

TEST(FolderRulesTest, InstallFolderNameWithBrandAndStoreEdition) {
    test::TestProfile profile;
    EXPECT_EQ(InstallFolderName(profile, false), L"Lumetra PC");
    EXPECT_EQ(InstallFolderName(profile, true), L"Lumetra PC Store");
    // The brand becomes a parent folder, while the store suffix stays on the product folder. The
    // separator comes from the platform, so the expectations hold natively and on Windows.
    profile.brand = "Brand";
    EXPECT_EQ(InstallFolderName(profile, false), std::wstring(L"Brand") + platform::kPathSep + L"Lumetra PC");
    EXPECT_EQ(InstallFolderName(profile, true),
              std::wstring(L"Brand") + platform::kPathSep + L"Lumetra PC Store");
}

TEST(FolderRulesTest, PickedFolderGetsTheProductFolderUnlessItIsTheLastComponent) {
    const std::wstring sep(1, platform::kPathSep);
    const std::wstring name = L"Lumetra PC";
    struct Case {
        std::wstring picked, expected;
    };
    // The last component is compared as a whole, so "Lumetra PC Old" and a "Sub" below the product
    // folder both get the product folder appended. A path that already ends in it is returned as
    // picked, trailing separator included.
    const Case cases[] = {
        {L"D:" + sep, L"D:" + sep + name},                            // drive root
        {L"D:" + sep + L"Apps", L"D:" + sep + L"Apps" + sep + name},  // plain folder
        {L"D:" + sep + name, L"D:" + sep + name},                     // already the product folder
        {L"D:" + sep + name + sep, L"D:" + sep + name + sep},         // with a trailing separator
        {L"D:" + sep + name + L" Old", L"D:" + sep + name + L" Old" + sep + name},  // contains, is not
        {L"D:" + sep + name + sep + L"Sub", L"D:" + sep + name + sep + L"Sub" + sep + name},
        {L"D:" + sep + L"lumetra pc", L"D:" + sep + L"lumetra pc" + sep + name},  // case-sensitive as before
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickedInstallFolder(c.picked, name), c.expected) << platform::WideToAnsi(c.picked);
}

TEST(FolderRulesTest, DownloadFileNameCarriesTheVersion) {
    EXPECT_EQ(DownloadFileName("Lumetra PC", "1.3.3.7"), L"Lumetra PC(1.3.3.7).exe");
}

TEST(VersionTextTest, Parsing) {
    struct Case {
        std::string text;
        std::string version, date, stats;
        std::wstring display;
    };
    const Case cases[] = {
        {"1.3.3.7 official (04/02/2024)", "1.3.3.7", "04/02/2024", "1337", L"1.3.3.7 offiziell (04/02/2024)"},
        {"2.0.1.9 beta", "2.0.1.9", "", "2019", L"2.0.1.9 beta"},
        {"1.2.3", "1.0.0.1", "", "1001", L""},  // shorter than 6 characters: unreadable, no log line
        {"", "1.0.0.1", "", "1001", L""},
        {"9.9.9.9 official official (x)", "9.9.9.9", "official", "9999", L"9.9.9.9 offiziell offiziell (x)"},
    };
    for (const Case& c : cases) {
        // The second argument replaces each "official" in the display text only. The date is read
        // from the untranslated text, so the last row expects "official" there and "offiziell" in
        // the display.
        const VersionInfo info = ParseVersionText(c.text, L"offiziell");
        EXPECT_EQ(info.productVersion, c.version) << c.text;
        EXPECT_EQ(info.buildDate, c.date) << c.text;
        EXPECT_EQ(info.statsVersion, c.stats) << c.text;
        EXPECT_EQ(info.displayText, c.display) << c.text;
    }
}

TEST(PreCheckRulesTest, SystemChecksInOrder) {
    struct Case {
        bool x64Build, system64, versionKnown;
        NtVersion version;
        int mask;
        int expected;
    };
    // An expected 0 means no message. Both 22631 and 19045 report version 10.0, so only the build
    // number lets the first pass with mask 64 and makes the second fail with 64 | 128.
    const Case cases[] = {
        {true, false, true, {10, 0, 19045}, 255, kMsgOnly64Bit},      // 64-bit build on a 32-bit system
        {true, false, false, {0, 0, 0}, 255, kMsgOnly64Bit},          // that message comes first
        {true, true, false, {0, 0, 0}, 255, kMsgSystemNotSupported},  // version unreadable
        {false, false, true, {5, 1, 2600}, 255, 0},                   // 255 admits XP
        {true, true, true, {6, 1, 7601}, 32 | 64, kMsgSystemNotSupported},
        {true, true, true, {10, 0, 22631}, 64, 0},  // Windows 11 by its build
        {true, true, true, {10, 0, 19045}, 64 | 128, kMsgSystemNotSupported},
    };
    for (const Case& c : cases) {
        SystemCheckFacts facts;
        facts.x64Build = c.x64Build;
        facts.system64 = c.system64;
        facts.versionKnown = c.versionKnown;
        facts.version = c.version;
        facts.supportedSystems = c.mask;
        EXPECT_EQ(CheckSystem(facts), c.expected)
            << c.version.major << "." << c.version.minor << " mask " << c.mask;
    }
}

TEST(PreCheckRulesTest, DownloadNeedAndFit) {
    constexpr uint64_t kMiB = 1024 * 1024;
    // The need is the full size minus what is already on disk. It must stop at zero, since 200
    // minus 300 MiB would wrap round in unsigned arithmetic.
    EXPECT_EQ(DownloadBytesNeeded(200 * kMiB, 0), 200 * kMiB);
    EXPECT_EQ(DownloadBytesNeeded(200 * kMiB, 150 * kMiB), 50 * kMiB);
    EXPECT_EQ(DownloadBytesNeeded(200 * kMiB, 200 * kMiB), 0u);
    EXPECT_EQ(DownloadBytesNeeded(200 * kMiB, 300 * kMiB), 0u);  // a longer file is rewritten in place
    // Free space comes first, then the need. No need fits even a full disk; otherwise 1 MiB must
    // remain on top, so 50 MiB needs 51 MiB free.
    EXPECT_TRUE(DownloadFits(0, 0));
    EXPECT_TRUE(DownloadFits(51 * kMiB, 50 * kMiB));
    EXPECT_FALSE(DownloadFits(51 * kMiB - 1, 50 * kMiB));  // the margin
    EXPECT_FALSE(DownloadFits(10 * kMiB, 50 * kMiB));
    EXPECT_FALSE(DownloadFits(0, 1));
}

TEST(PreCheckRulesTest, VolumeRootOfAPath) {
    // A drive root keeps the case of its letter. A network root is server plus share and gains a
    // closing backslash when the path has none. A path of neither form is returned whole.
    const struct {
        const wchar_t* path;
        const wchar_t* root;
    } cases[] = {
        {L"C:\\Users\\Дмитрий\\Downloads", L"C:\\"},
        {L"d:\\", L"d:\\"},
        {L"\\\\server\\share\\Users\\王芳\\Downloads", L"\\\\server\\share\\"},
        {L"\\\\server\\share", L"\\\\server\\share\\"},
        {L"/home/user/Downloads", L"/home/user/Downloads"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VolumeRootOf(c.path), c.root) << platform::WideToAnsi(c.path);
}

TEST(PreCheckRulesTest, RequiredMegabytesArithmetic) {
    struct Case {
        uint64_t bytes;
        std::wstring folder;
        uint64_t expected;
    };
    // Worked through for 300 MiB: 300 / 0.3 is 1000, times 1.1 is 1100, and a folder text
    // containing "C:\" adds the 300 once more for 1400.
    const Case cases[] = {
        {0, L"C:\\Program Files\\Lumetra PC", 0},       // the product's size is never set
        {300 * 1048576ull, L"D:\\Apps", 1100},          // S / 0.3... * 1.1
        {300 * 1048576ull, L"C:\\Apps", 1400},          // plus S on a folder with "C:\"
        {300 * 1048576ull, L"c:\\Apps", 1100},          // that exact case only
        {300 * 1048576ull, L"D:\\Mount\\C:\\x", 1400},  // "C:\" anywhere
        {1, L"D:\\", 0},                                // truncated twice
    };
    for (const Case& c : cases)
        EXPECT_EQ(RequiredMegabytes(c.bytes, c.folder), c.expected) << platform::WideToAnsi(c.folder);
}

TEST(PreCheckRulesTest, FreeSpaceFolderTextAndQuotes) {
    // Free space comes first, then the requirement. Unlike DownloadFits, a requirement of zero
    // still fails when nothing is free.
    EXPECT_TRUE(HasEnoughSpace(1, 0));
    EXPECT_FALSE(HasEnoughSpace(0, 0));  // strictly greater
    EXPECT_FALSE(HasEnoughSpace(1100, 1100));
    // Longer text is cut to the limit, not rejected; the 600 characters have to exceed that limit
    // for the cut to show.
    EXPECT_EQ(FolderTextForCheck(std::wstring(600, L'x')).size(), kMaxFolderTextLength);
    EXPECT_TRUE(IsAcceptableFolderText(L"D:\\Apps\\Lumetra PC"));
    // The folder goes between quotes on the full installer's command line, so a quote inside it
    // would end the path early and turn "/desktop" into a switch of its own.
    EXPECT_FALSE(IsAcceptableFolderText(L"D:\\Apps\" /desktop \"x"));
}

}  // namespace
}  // namespace lm
