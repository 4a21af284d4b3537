#include <gtest/gtest.h>

#include "system/SystemFacts.h"

namespace lm {
namespace {

TEST(SystemFactsTest, VersionNames) {
    struct Case {
        NtVersion version;
        const char* name;
    };
    const Case cases[] = {
        {{10, 0, 22000}, "win11"},
        {{10, 0, 0xF0000000u | 22631}, "win11"},  // flag bits of the ntdll build number ignored
        {{10, 0, 19045}, "win10"},
        {{6, 3, 9600}, "win8.1"},
        {{6, 2, 9200}, "win8"},
        {{6, 1, 7601}, "win7"},
        {{6, 0, 6002}, "vista"},
        {{6, 4, 9841}, "unknown"},
        {{5, 1, 2600}, "xp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemVersionName(c.version), c.name) << c.name;
}

TEST(SystemFactsTest, Win7OrLaterRule) {
    EXPECT_TRUE(IsWin7OrLaterVersion(6, 1));
    EXPECT_TRUE(IsWin7OrLaterVersion(10, 0));
    EXPECT_FALSE(IsWin7OrLaterVersion(6, 0));
    EXPECT_FALSE(IsWin7OrLaterVersion(5, 1));
}

TEST(SystemFactsTest, RunningSystem) {
    NtVersion version = GetNtVersion();
    EXPECT_GE(version.major, 5u);
    EXPECT_TRUE(IsWin7OrLater());
#ifdef _WIN32
    // The test prefix is a 64-bit Windows 10 running this 32-bit program under WoW64.
    EXPECT_TRUE(IsSystem64());
    EXPECT_EQ(GetSystemVersionName(), "win10");
#endif
}

}  // namespace
}  // namespace lm
