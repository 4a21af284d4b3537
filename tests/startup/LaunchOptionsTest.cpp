/*
 * Checks the launch options of a plain build, the rule that reads an option and a source out of
 * the setup file's name, and the form in which the program's own name is returned. The rule is a
 * function of its arguments alone as used here, so its cases run from a table; the other two tests
 * query the running test program.
 */
#include <gtest/gtest.h>

#include "startup/LaunchOptions.h"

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
    EXPECT_TRUE(GetOption().empty());
    EXPECT_TRUE(GetSource().empty());
    EXPECT_FALSE(IsStoreEdition());
}

TEST(LaunchOptionsTest, FileNameRule) {
    struct Case {
        const char* fileName;
        const char* option;  // expected results, starting from "old"/"old"
        const char* source;
    };
    // The first purely numeric part divides the name: what stands between the product word and it
    // becomes the option, and the later non-numeric parts, joined by "_", become the source. So
    // lumetra_a_1_b_2_c gives "a" and "b_c".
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
    };
    for (const Case& c : cases) {
        // Starting from "old" tells a value left alone from one set to empty.
        std::string option = "old", source = "old";
        ApplyFileNameRule(c.fileName, option, source);
        EXPECT_EQ(option, c.option) << c.fileName;
        EXPECT_EQ(source, c.source) << c.fileName;
    }
}

TEST(LaunchOptionsTest, OwnFileNameIsLowerCasedWithoutFolderOrExtension) {
    std::string name = GetOwnFileNameLower();
    // The expected text is this test program's file name, so renaming the program means changing
    // it here.
    EXPECT_EQ(name, "startup_tests");
}

}  // namespace
}  // namespace lm
