// The debug settings file's helper starts every test from no file, whatever
// a killed run left behind, and never writes the developer's own file.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/DebugSettingsFile.h"
#include "support/TestSupport.h"
#include "system/Platform.h"

namespace lm::test {
namespace {

TEST(DebugSettingsFileTest, RemovesALeftFileAndItsOwn) {
    ScratchHome home;
    const std::filesystem::path file =
        std::filesystem::path(platform::DocumentsFolder()) / "KavDebugConfig.ini";
    WriteFileText(file, "[root]\r\nsetup_test_mode=1\r\n");  // a killed run's
    {
        DebugSettingsFile debugFile;
        EXPECT_FALSE(std::filesystem::exists(file));
        ASSERT_TRUE(debugFile.Write("[root]\r\nshow_info_view=1\r\n"));
        EXPECT_EQ(ReadFileText(file), "[root]\r\nshow_info_view=1\r\n");
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

#ifndef _WIN32
TEST(DebugSettingsFileTest, NativelyOnlyInsideAScratchHome) {
    ScopedEnv noScratchHome("LUMETRA_HOME", "");
    EXPECT_NONFATAL_FAILURE(DebugSettingsFile("[root]\r\nsetup_test_mode=1\r\n"), "ScratchHome");
}
#endif

}  // namespace
}  // namespace lm::test
