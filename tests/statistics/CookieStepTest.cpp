// The controller's cookie step: what it logs about the installation folder and
// that it always ends with the record's cookie step marked done.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "system/Log.h"
#include "statistics/CookieStep.h"
#include "statistics/InstallReport.h"
#include "statistics/ReportFixtures.h"
#include "support/TestSupport.h"
#include "system/Folders.h"
#include "system/Platform.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

// An empty path is not treated like a path to a missing folder: here the step stays unmarked,
// while the "folder missing" case below expects it marked done.
TEST(CookieStepTest, EmptyFolderReturnsAtOnceAndLeavesTheFlagSet) {
    auto report = test::MakeFixtureReport();
    std::atomic<bool> finished{true};
    RunCookieStep(*report, L"", finished, std::chrono::milliseconds(0));
    EXPECT_TRUE(finished);
    EXPECT_FALSE(report->CookieStepDone());
}

TEST(CookieStepTest, LogsTheFolderAndMarksTheStepDone) {
    struct Case {
        const char* name;
        std::vector<std::string> files;  // created in the folder; none and no folder: "missing"
        bool folderExists;
        // Both lists hold substrings searched for anywhere in the log, so neither the order of the
        // lines nor how often they occur is checked.
        std::vector<std::string> logged;
        std::vector<std::string> notLogged;
    } cases[] = {
        {"tool present",
         {"devcon.exe"},
         true,
         {"Get Token From Cookies return: 0 \n"},
         {"TokenChecker not found"}},
        {"tool missing, other programs there",
         {"setup.exe", "Tool.EXE", "readme.txt"},
         true,
         {"TokenChecker not found,wait 2 s\n", "setup.exe|", "Tool.EXE|",
          "Get Token From Cookies return: 0 \n"},
         {"readme.txt", "get install file list not fail"}},
        {"tool missing, no program there",
         {"readme.txt"},
         true,
         {"TokenChecker not found,wait 2 s\n", "get install file list not fail\n"},
         {"readme.txt"}},
        {"folder missing",
         {},
         false,
         {"get install file list not fail\n", "Get Token From Cookies return: 0 \n"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir scratch;
        // Each case logs to a file in its own scratch folder; with a shared log, lines from an
        // earlier case could satisfy logged or break notLogged.
        GetLog()->InitLog(scratch.File("install.log"));
        const fs::path folder = scratch.Path() / "Lumetra PC";
        if (c.folderExists)
            fs::create_directories(folder);
        for (const std::string& name : c.files)
            test::WriteFileText(folder / name, "MZ");

        auto report = test::MakeFixtureReport();
        std::atomic<bool> finished{true};
        // The expected text says "wait 2 s" although 10 ms is passed here, so that wording does
        // not follow the argument.
        RunCookieStep(*report, folder.wstring(), finished, std::chrono::milliseconds(10));
        EXPECT_TRUE(finished);
        EXPECT_TRUE(report->CookieStepDone());
        // The code is 0 in all four cases, matching the "return: 0" line, whether or not the tool
        // or even the folder exists.
        EXPECT_EQ(report->CookieTokenCode(), 0);

        std::string log = test::ReadFileText(scratch.Path() / "install.log");
        // The expected texts end in a bare "\n", so "return: 0 \r\n" in the file would not match
        // "return: 0 \n".
        log.erase(std::remove(log.begin(), log.end(), '\r'), log.end());  // text mode on Windows
        for (const std::string& text : c.logged)
            EXPECT_NE(log.find(text), std::string::npos) << text << "\n" << log;
        for (const std::string& text : c.notLogged)
            EXPECT_EQ(log.find(text), std::string::npos) << text << "\n" << log;
        // Selects the two "tool missing" cases. The empty() test must come first, since "folder
        // missing" has no files[0], and a case with the tool must list devcon.exe first to be
        // skipped here.
        if (!c.files.empty() && c.files[0] != "devcon.exe") {
            // The logged folder ends in a separator and follows the comma without a space, unlike
            // the "wait 2 s" line, which starts with the same words.
            const std::string withSep =
                platform::WideToAnsi(folder.wstring()) + static_cast<char>(platform::kPathSep);
            EXPECT_NE(log.find("TokenChecker not found," + withSep + "\n"), std::string::npos) << log;
        }
    }
}

// A user name outside the ANSI code page: the tool is found in the folder as named.
TEST(CookieStepTest, FindsTheToolInAFolderOutsideTheCodePage) {
    test::ScratchDir scratch;
    GetLog()->InitLog(scratch.File("install.log"));
    // Built with the platform's own calls: natively the C++ library cannot
    // convert such a wide name under the tests' "C" locale.
    const std::wstring folder = JoinPath(scratch.WPath(), L"Дмитрий 王芳");
    ASSERT_TRUE(CreateDirectories(folder));
    // An empty file will do, as the test only looks at whether the tool is found.
    FILE* tool = platform::OpenFile(JoinPath(folder, L"devcon.exe"), "wb");
    ASSERT_NE(tool, nullptr);
    std::fclose(tool);
    auto report = test::MakeFixtureReport();
    std::atomic<bool> finished{true};
    RunCookieStep(*report, folder, finished, std::chrono::milliseconds(10));
    EXPECT_TRUE(report->CookieStepDone());
    // The log lies beside the folder, not in it, so reading it back needs no conversion of the
    // wide name.
    const std::string log = test::ReadFileText(scratch.Path() / "install.log");
    EXPECT_EQ(log.find("TokenChecker not found"), std::string::npos) << log;
}

}  // namespace
}  // namespace lm
