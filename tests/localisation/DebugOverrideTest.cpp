// The language the process-wide functions use: the argument, the system's
// language for 0, and the support override "setup_test_language" of the
// debug settings file (natively in a scratch Documents folder, under Wine in
// the build tree's prefix; the file is removed afterwards).
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestHome.h"
#include "support/DebugSettingsFile.h"
#include "support/TestSupport.h"
#include "system/Platform.h"
#include "localisation/Localisation.h"

namespace lm {
namespace {

TEST(DebugOverride, ResolvesArgumentSystemAndOverride) {
    test::ScratchHome home;
    test::DebugSettingsFile file;
    const int system = platform::SystemDefaultLangId();
    struct Case {
        const char* file;  // null: no file
        int argument;
        int expected;
    };
    const Case cases[] = {
        {nullptr, 0x0407, 0x0407},
        {nullptr, 0, system},
        {nullptr, 0x10000, system},  // only the low 16 bits count as "given"
        {"[root]\r\nsetup_test_language=1041\r\n", 0x0407, 1041},
        {"[root]\r\nsetup_test_language=1041\r\n", 0, 1041},
        {"[root]\r\nsetup_test_language=0\r\n", 0x0407, 0x0407},
        {"[root]\r\nsetup_test_mode=1\r\n", 0x0407, 0x0407},
        {"[other]\r\nsetup_test_language=2052\r\n", 0, system},
    };
    for (const Case& c : cases) {
        if (c.file) {
            file.Write(c.file);
        } else {
            file.Remove();
        }
        EXPECT_EQ(ResolveLanguageId(c.argument), c.expected)
            << (c.file ? c.file : "(no file)") << " argument " << c.argument;
    }
}

TEST(DebugOverride, ForcedJapaneseWinsOverTheSystemLanguage) {
    test::ScratchHome home;
    test::DebugSettingsFile file;
    file.Write("[root]\r\nsetup_test_language=1041\r\n");
    test::LogCapture log;

    EXPECT_EQ(SelectLanguage(L"Lumetra PC", 0), 1);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"Language is JP(RiBen), id = 1041"});
    EXPECT_EQ(GetLanguageCode(), "JPN");
    EXPECT_EQ(GetLanguageName(), "Japanese");
    EXPECT_EQ(LangMetric(4), 320);
    EXPECT_EQ(GetString(19), L"はい");
    EXPECT_EQ(GetEnglishString(19), L"Yes");

    file.Remove();
    SelectLanguage(L"Lumetra PC", 0x0407);
    EXPECT_EQ(GetLanguageCode(), "GER");
}

TEST(DebugOverride, JapaneseSystemIgnoresTheOverride) {
    if (!test::ForceSystemLanguage(0x0411))
        GTEST_SKIP() << "the system language cannot be set here";
    test::ScratchHome home;
    test::DebugSettingsFile file;
    file.Write("[root]\r\nsetup_test_language=2052\r\n");
    EXPECT_TRUE(IsJapaneseSystem());
    test::ForceSystemLanguage(0x0804);
    file.Write("[root]\r\nsetup_test_language=1041\r\n");
    EXPECT_FALSE(IsJapaneseSystem());
    test::ClearSystemLanguage();
}

}  // namespace
}  // namespace lm
