#include <gtest/gtest.h>

#include "config/LaunchOptions.h"
#include "system/Platform.h"

namespace lm {
namespace {

TEST(LaunchOptionsTest, BuildValues) {
    const LaunchOptions& options = GetLaunchOptions();
    EXPECT_EQ(options.silent, 0);
    EXPECT_EQ(options.silentAction, 0);
    EXPECT_EQ(options.windowVisible, 1);
    EXPECT_EQ(options.createShortcuts, 1);
    EXPECT_EQ(options.showThankYouPage, 1);
    EXPECT_EQ(options.onlineInstaller, 0);
    EXPECT_EQ(options.runMainProgram, 1);
    EXPECT_EQ(options.progressRelay, 0);
    EXPECT_TRUE(GetPackagePath().empty());
    EXPECT_TRUE(GetAppFrom().empty());
    EXPECT_EQ(IsSetupWindowVisible(), 1);
    EXPECT_TRUE(GetCampaignOption().empty());
    EXPECT_TRUE(GetCampaignSource().empty());
    EXPECT_FALSE(IsStoreEdition());
}

TEST(LaunchOptionsTest, FileNameRule) {
    struct Case {
        const char* fileName;
        const char* option;  // expected results, starting from "old"/"old"
        const char* source;
    };
    const Case cases[] = {
        {"lumetra_setup_2024_news_letter", "setup", "news_letter"},
        {"lumetra_setup", "old", "old"},                  // no numeric part: unchanged
        {"lumetra_2024_news_letter", "", "news_letter"},  // number right after the product word
        {"lumetra_a_1_b_2_c", "a", "b_c"},                // two numeric parts, both dropped
        {"lumetra", "old", "old"},
        {"", "old", "old"},
        {"lumetra_a__1_", "a_", ""},                                     // empty parts stay
        {"lumetra_12abc_7_x", "12abc", "x"},                             // "12abc" is not a number
        {"lumetra_promo\"&calc_5_src;rm -rf", "promocalc", "srcrm-rf"},  // unsafe characters dropped
        {"lumetra_a%20b_5_c$(x)", "a20b", "cx"},
        {"lumetra_v1.2-beta_3_news", "v1.2-beta", "news"},
        // A value must not become a switch of its own on the product's command line.
        {"lumetra_--runapp_1_x", "runapp", "x"},
        {"lumetra_a_1_-uimodule=evil", "a", "uimoduleevil"},
        {"lumetra_-_1_--", "", ""},               // nothing but dashes
        {"lumetra_$-x_1_a-b--c", "x", "a-b--c"},  // a dash left in front by the filter; inner ones stay
        {"lumetra_-a_b_1_-c", "a_b", "c"},        // the joined value is stripped, not each part
    };
    for (const Case& c : cases) {
        std::string option = "old", source = "old";
        ApplyFileNameRule(c.fileName, option, source);
        EXPECT_EQ(option, c.option) << c.fileName;
        EXPECT_EQ(source, c.source) << c.fileName;
    }
}

TEST(LaunchOptionsTest, FileNameIsLowerCasedWithoutFolderOrExtension) {
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
    } cases[] = {
        {L"C:\\Users\\Ann\\Downloads\\Lumetra_SETUP_2024_News.EXE", L"lumetra_setup_2024_news"},
        {L"C:\\My.Folder\\LUMETRA_Setup", L"lumetra_setup"},     // no extension: the folder's dot is no cut
        {L"/home/ann/Lumetra_A.b_1_X.exe", L"lumetra_a.b_1_x"},  // only the last extension goes
        {L"C:\\Downloads\\", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileNameLowerOf(c.path), platform::WideToOem(c.name)) << platform::WideToAnsi(c.path);
}

TEST(LaunchOptionsTest, OwnFileNameIsThisProgramsName) {
    EXPECT_EQ(GetOwnFileNameLower(), "config_tests");
}

}  // namespace
}  // namespace lm
