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
#include <vector>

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

// Runs `program` (copied into a scratch "Downloads" beside the planted DLLs)
// and returns the names of the planted DLLs it loaded.
std::vector<std::string> PlantedDllsLoadedBy(const std::wstring& program) {
    test::ScratchDir downloads;
    const fs::path copy = downloads.Path() / "lumetra_setup.exe";
    fs::copy_file(fs::path(program), copy);
    const fs::path planted = fs::path(test::FromHostPath(LUMETRA_PLANTED_DLL));
    for (const char* name : {"dwmapi.dll", "netapi32.dll"})
        fs::copy_file(planted, downloads.Path() / name);
    const fs::path markers = downloads.Path() / "markers";
    fs::create_directories(markers);

    test::ScopedEnv overrides("WINEDLLOVERRIDES", "dwmapi,netapi32=n,b");
    test::ScopedEnv markerFolder("LUMETRA_PLANT_MARKERS", markers.string());
    // setup.exe ends early without a window, after the start-up that loads
    // dwmapi for the shadow; the loader has resolved the static imports before.
    test::ScopedEnv noWindow("LUMETRA_SEAM_NO_WINDOW", "1");

    std::wstring commandLine = L"\"" + copy.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        downloads.WPath().c_str(), &startup, &info)) {
        ADD_FAILURE() << "CreateProcess: " << GetLastError();
        return {};
    }
    ScopedKernelHandle process(info.hProcess);
    ScopedKernelHandle thread(info.hThread);
    EXPECT_EQ(WaitForSingleObject(process.Get(), 60000), static_cast<DWORD>(WAIT_OBJECT_0));
    if (WaitForSingleObject(process.Get(), 0) != WAIT_OBJECT_0)
        TerminateProcess(process.Get(), 1);

    std::vector<std::string> loaded;
    for (const auto& entry : fs::directory_iterator(markers))
        loaded.push_back(entry.path().filename().string());
    return loaded;
}

TEST(DllPlantingTest, DllsBesideSetupExeAreNeverLoaded) {
    EXPECT_EQ(PlantedDllsLoadedBy(SetupUnderTest()), std::vector<std::string>{});
}

// The test can fail: a program that loads dwmapi.dll by its bare name without
// restricting the search does load the planted copy.
TEST(DllPlantingTest, AnUnguardedProgramLoadsThePlantedDll) {
    EXPECT_EQ(PlantedDllsLoadedBy(test::FromHostPath(LUMETRA_UNGUARDED_LOADER)),
              std::vector<std::string>{"dwmapi.dll.loaded"});
}

}  // namespace
}  // namespace lm
