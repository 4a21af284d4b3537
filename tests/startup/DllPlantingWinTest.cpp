// DLL planting under Wine. setup.exe runs from Downloads, where a web page or
// any program of the user can leave a DLL of a system name. Here one lies
// beside setup.exe as dwmapi.dll (loaded at run time by the shadow) and as
// netapi32.dll (a static import until it was delay-loaded), and a Wine DLL
// override ("n,b": a native DLL before Wine's own) lets such a file win
// wherever the search would reach it. The planted DLL leaves a marker when
// loaded: there must be none.
//
// LUMETRA_PLANT_SETUP_EXE runs the test against another setup.exe (an older
// build), to see the test fail where the search is not restricted.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestSupport.h"
#include "system/Platform.h"
#include "system/WinHandles.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

std::wstring SetupUnderTest() {
    const char* other = std::getenv("LUMETRA_PLANT_SETUP_EXE");
    return test::FromHostPath(other && *other ? other : LUMETRA_SETUP_EXE);
}

TEST(DllPlantingTest, DllsBesideSetupExeAreNeverLoaded) {
    test::ScratchDir downloads;
    const fs::path setup = downloads.Path() / "lumetra_setup.exe";
    fs::copy_file(fs::path(SetupUnderTest()), setup);
    const fs::path planted = fs::path(test::FromHostPath(LUMETRA_PLANTED_DLL));
    for (const char* name : {"dwmapi.dll", "netapi32.dll"})
        fs::copy_file(planted, downloads.Path() / name);
    const fs::path markers = downloads.Path() / "markers";
    fs::create_directories(markers);

    test::ScopedEnv overrides("WINEDLLOVERRIDES", "dwmapi,netapi32=n,b");
    test::ScopedEnv markerFolder("LUMETRA_PLANT_MARKERS", markers.string());
    // The run ends early without a window, after the start-up that loads
    // dwmapi for the shadow; the loader has resolved the static imports before.
    test::ScopedEnv noWindow("LUMETRA_SEAM_NO_WINDOW", "1");

    std::wstring commandLine = L"\"" + setup.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessW(setup.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               downloads.WPath().c_str(), &startup, &info))
        << GetLastError();
    ScopedKernelHandle process(info.hProcess);
    ScopedKernelHandle thread(info.hThread);
    ASSERT_EQ(WaitForSingleObject(process.Get(), 60000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.Get(), &exitCode);
    EXPECT_NE(exitCode, STILL_ACTIVE);

    for (const auto& entry : fs::directory_iterator(markers))
        ADD_FAILURE() << "loaded from beside setup.exe: " << entry.path().filename().string();
}

}  // namespace
}  // namespace lm
