// setup.exe's whole job under Wine for a user whose name is outside the
// system's code page (an English system): Documents and Downloads under
// C:\users\Дмитрий or C:\users\王芳. The download, its check, the installer's
// command line, the installation and both reports must all work with that
// path. Its own program, run alone: the shell folders are the prefix's.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "SetupRunRig.h"
#include "support/ScopedUserFolders_win.h"
#include "system/JFile.h"

namespace lm {
namespace {

using test::ReceivedReport;
using test::SetupRunRig;

constexpr int kWholeRunMs = 90000;

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

class SetupUserFoldersWinTest : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(SetupUserFoldersWinTest, WholeJobWithTheUsersFoldersUnderTheirName) {
    const std::wstring user = GetParam();
    test::ScopedUserFolders folders(user);
    ASSERT_TRUE(folders.ok());
    // The rig finds its paths (log, download target) through the same shell folders.
    SetupRunRig rig;
    ASSERT_EQ(rig.DownloadTarget().rfind(folders.Downloads(), 0), 0u) << Utf8(rig.DownloadTarget());
    ASSERT_TRUE(rig.StartStandins({test::MirrorAddress(11), test::MirrorAddress(12)}));
    rig.SetQuickRun();
    ASSERT_TRUE(rig.StartSetup());
    DWORD code = 99;
    ASSERT_TRUE(rig.WaitForExit(kWholeRunMs, &code)) << rig.Log();
    EXPECT_EQ(code, 0u);

    // The log is in the user's Documents; the download verified in their Downloads.
    const std::string log = rig.Log();
    EXPECT_EQ(test::FirstMissingInOrder(
                  log, {"Download_BeginDownload : OpenFile(1)", "Download Finish Result : succeed(5).",
                        "Begin install...", "Install process ended, exit code = 0x00000000."}),
              "")
        << log;
    std::string downloaded;
    ASSERT_TRUE(ReadFileBytes(rig.DownloadTarget(), &downloaded));
    EXPECT_TRUE(downloaded == rig.PayloadBytes());

    // The full installer was started on that very file (its record is UTF-8).
    const std::string record = rig.InstallerRecord();
    EXPECT_EQ(record.rfind("command_line=\"" + Utf8(rig.DownloadTarget()) + "\" /start_mode_online", 0), 0u)
        << record;

    const std::vector<ReceivedReport> reports = rig.Reports();
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.front().install.value("install_status", ""), "start");
    EXPECT_EQ(reports.back().install.value("install_status", ""), "success");
}

INSTANTIATE_TEST_SUITE_P(Users, SetupUserFoldersWinTest, ::testing::Values(L"Дмитрий", L"王芳"),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info) {
                             return std::string(info.index == 0 ? "Cyrillic" : "Chinese");
                         });

}  // namespace
}  // namespace lm
