// Win32-only helpers under Wine: resources of this test program, folder
// attributes, Program Files views, elevation facts and starting a program as
// the desktop user.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/TestSupport.h"
#include "system/Folders.h"
#include "system/Platform.h"
#include "system/ProcessHelpers.h"
#include "system/Resources.h"

namespace lm {
namespace {

TEST(ResourcesTest, LoadsTextResourcesOfTheProgram) {
    struct Case {
        int id;
        const wchar_t* type;
        bool found;
        const char* text;
    };
    const Case cases[] = {
        {7001, L"txt", true, "1.3.3.7 official (04/02/2024)"},
        {7001, L"TXT", true, "1.3.3.7 official (04/02/2024)"},  // type names ignore case
        {7002, L"txt", true, "before"},                         // up to the first NUL
        {7003, L"xml", true, "<download version=\"1\"/>"},      // no NUL of its own
        {7001, L"xml", false, "unchanged"},
        {7999, L"txt", false, "unchanged"},
    };
    for (const Case& c : cases) {
        std::string text = "unchanged";
        EXPECT_EQ(LoadResourceText(c.id, c.type, text), c.found) << c.id;
        EXPECT_EQ(text, c.text) << c.id;
    }
}

TEST(FoldersWinTest, ListFolderDescendsOnlyIntoPlainFolders) {
    test::ScratchDir dir;
    std::filesystem::create_directories(dir.Path() / "plain");
    std::filesystem::create_directories(dir.Path() / "hidden");
    test::WriteFileText(dir.Path() / "plain" / "a.txt", "a");
    test::WriteFileText(dir.Path() / "hidden" / "b.txt", "b");
    ASSERT_TRUE(
        SetFileAttributesW(dir.File("hidden").c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));

    std::vector<std::wstring> names = ListFolder(dir.WPath(), true);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"hidden", L"plain", L"plain\\a.txt"}));
}

TEST(FoldersWinTest, ProgramFilesViews) {
    // On the 64-bit test prefix the system's program-files folder is the
    // 32-bit one for a 32-bit build and the 64-bit one for a 64-bit build;
    // "ProgramW6432" names the 64-bit one for both.
    const wchar_t* own =
        sizeof(void*) == 8 ? L"C:\\Program Files\\Lumetra PC" : L"C:\\Program Files (x86)\\Lumetra PC";
    std::wstring path;
    ASSERT_TRUE(BuildProgramFilesPath(path, L"Lumetra PC", false, true));
    EXPECT_EQ(path, L"C:\\Program Files\\Lumetra PC");
    ASSERT_TRUE(BuildProgramFilesPath(path, L"Lumetra PC", false, false));
    EXPECT_EQ(path, own);
}

TEST(ProcessHelpersTest, ElevationFacts) {
    EXPECT_TRUE(IsVistaOrLater());
    EXPECT_TRUE(IsUserAdmin());  // every Wine process counts as an elevated administrator
}

TEST(ProcessHelpersTest, ElevatedStartRunsWithTheTaskbarToken) {
    // Elevated on Vista or later, so the program runs with the token of the
    // taskbar's process; here it writes a marker file.
    ScopedKernelHandle token = GetShellUserToken();
    ASSERT_TRUE(token) << "no taskbar window in the test prefix";

    test::ScratchDir dir;
    const std::wstring marker = dir.File("started.txt");
    const std::wstring commandLine = L"cmd.exe /c echo started> \"" + marker + L"\"";
    ASSERT_TRUE(RunAsShellUser(L"", commandLine, dir.WPath(), SW_SHOWNORMAL));
    EXPECT_TRUE(test::WaitUntil([&] { return platform::PathExists(marker); }, 10000, 50));
}

TEST(ProcessHelpersTest, MissingProgramFails) {
    test::ScratchDir dir;
    EXPECT_FALSE(RunAsShellUser(dir.File("missing.exe"), L"", dir.WPath(), SW_SHOWNORMAL));
}

}  // namespace
}  // namespace lm
