// setup.exe under Wine, from the outside: its resources as the build made
// them, then a real start in test mode — window up, screenshot saved under the
// build tree (artifacts/ui/setup-window.bmp), closed with WM_CLOSE (the close
// question answered by the test seam), exit code 0 —
// and the opening block it appended to Documents\Lumetra\Log\install.log.
// Everything happens in the build tree's own Wine prefix; the reports go to a
// stand-in of the test's own on a free loopback port.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "HostProcess.h"
#include "SetupProcess.h"
#include "WinUiTestSupport.h"
#include "support/DebugSettingsFile.h"
#include "support/StandinServices.h"
#include "support/TestSupport.h"
#include "system/Folders.h"
#include "system/Platform.h"
#include "system/WinHandles.h"

namespace lm {
namespace {

constexpr int kWindowMs = 30000;  // for the window, and for the exit
constexpr int kPaintMs = 5000;
// Every wait of a test together, against the suite's TIMEOUT of 180 s.
constexpr int kTestWaitsMs = 140000;
constexpr char kSetupExe[] = LUMETRA_SETUP_EXE;

std::wstring SetupExePath() {
    return test::FromHostPath(kSetupExe);
}

// ---------------------------------------------------------------- resources

class SetupResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        module_.Set(LoadLibraryExW(SetupExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
        ASSERT_TRUE(module_) << platform::WideToAnsi(SetupExePath());
    }
    std::string Resource(const wchar_t* type, int id) {
        HRSRC found = FindResourceW(module_.Get(), MAKEINTRESOURCEW(id), type);
        if (!found)
            return {};
        const char* data = static_cast<const char*>(LockResource(LoadResource(module_.Get(), found)));
        return data ? std::string(data, SizeofResource(module_.Get(), found)) : std::string();
    }
    ScopedModule module_;
};

TEST_F(SetupResourcesTest, DialogIconStringsAndVersionTexts) {
    EXPECT_FALSE(Resource(RT_DIALOG, 130).empty());
    EXPECT_FALSE(Resource(RT_GROUP_ICON, 107).empty());
    wchar_t text[64] = {};
    ASSERT_GT(LoadStringW(module_.Get(), 1500, text, 64), 0);
    EXPECT_STREQ(text, L"official");
    // "<version> official (<build date>)", as the controller splits it.
    const std::regex versionText(R"(1\.0\.6\.0 official \(\d\d/\d\d/\d{4}\))");
    for (int id : {503, 504}) {
        const std::string version = Resource(L"txt", id);
        EXPECT_TRUE(std::regex_match(version, versionText)) << id << ": " << version;
    }
}

TEST_F(SetupResourcesTest, ApplicationManifest) {
    const std::string manifest = Resource(RT_MANIFEST, 1);
    ASSERT_FALSE(manifest.empty());
    for (const char* expected : {
             "level=\"asInvoker\"",
             "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
             "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
             "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
             "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
             ">true</dpiAware>",
             sizeof(void*) == 8 ? "processorArchitecture=\"amd64\"" : "processorArchitecture=\"x86\"",
             "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
         }) {
        EXPECT_NE(manifest.find(expected), std::string::npos) << expected;
    }
    EXPECT_EQ(manifest.find("PerMonitor"), std::string::npos);
}

// The exe's own header: a GUI program for this build's processor, PE32 for the
// shipped 32-bit build and PE32+ for the 64-bit test build.
TEST_F(SetupResourcesTest, ProgramHeaderMatchesTheBuildsBitness) {
    const std::string image = test::ReadFileText(SetupExePath());
    ASSERT_GT(image.size(), sizeof(IMAGE_DOS_HEADER));
    IMAGE_DOS_HEADER dos;
    memcpy(&dos, image.data(), sizeof(dos));
    ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
    ASSERT_GT(image.size(), static_cast<size_t>(dos.e_lfanew) + sizeof(IMAGE_NT_HEADERS32));
    const char* nt = image.data() + dos.e_lfanew;
    DWORD signature = 0;
    IMAGE_FILE_HEADER file;
    WORD magic = 0;
    memcpy(&signature, nt, sizeof(signature));
    memcpy(&file, nt + sizeof(signature), sizeof(file));
    memcpy(&magic, nt + sizeof(signature) + sizeof(file), sizeof(magic));
    EXPECT_EQ(signature, static_cast<DWORD>(IMAGE_NT_SIGNATURE));
    if (sizeof(void*) == 8) {
        EXPECT_EQ(file.Machine, IMAGE_FILE_MACHINE_AMD64);
        EXPECT_EQ(magic, IMAGE_NT_OPTIONAL_HDR64_MAGIC);
    } else {
        EXPECT_EQ(file.Machine, IMAGE_FILE_MACHINE_I386);
        EXPECT_EQ(magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
    }
    WORD subsystem = 0;
    const size_t subsystemAt = sizeof(void*) == 8 ? offsetof(IMAGE_OPTIONAL_HEADER64, Subsystem)
                                                  : offsetof(IMAGE_OPTIONAL_HEADER32, Subsystem);
    memcpy(&subsystem, nt + sizeof(signature) + sizeof(file) + subsystemAt, sizeof(subsystem));
    EXPECT_EQ(subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
}

TEST_F(SetupResourcesTest, VersionInformation) {
    const std::wstring exe = SetupExePath();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));  // 1.0
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, 6));  // .6.0
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    struct Case {
        const wchar_t* name;
        const wchar_t* value;
    };
    const Case cases[] = {
        {L"ProductName", L"Lumetra PC"},
        {L"CompanyName", L"Lumetra Technology., Limited"},
        {L"FileVersion", L"1.0.6.0"},
        {L"ProductVersion", L"1.0.6.0"},
    };
    for (const Case& c : cases) {
        wchar_t* value = nullptr;
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904b0\\") + c.name;
        ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
            << platform::WideToAnsi(c.name);
        EXPECT_STREQ(value, c.value);
    }
}

// ---------------------------------------------------------------- a real run

// A picture that is not one flat colour: the window has painted.
bool Painted(const PixelBuffer& shot) {
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            if ((shot.At(x, y) & 0xFFFFFF) != (shot.At(0, 0) & 0xFFFFFF))
                return true;
        }
    }
    return false;
}

class SetupRunTest : public ::testing::Test {
protected:
    // The stand-in statistics and user-profile services, on a port of their
    // own: setup.exe's reports never reach another test's (or the demo's) stand-in.
    void SetUp() override {
        work_ = test::FreshRunFolder();
        ASSERT_FALSE(work_.empty());
        services_ = std::make_unique<test::HostProcess>(
            "standin", test::StandinCommand(work_ + "/standin-out", 180), work_);
        const int port = test::StandinPort(services_->WaitForLine("READY ", budget_.Clamp(20000)));
        ASSERT_NE(port, 0) << "the stand-in services did not start:\n" << services_->Output();
        servicesEnv_ = std::make_unique<test::ScopedEnv>("LUMETRA_SEAM_SERVICES",
                                                         "http://127.0.0.1:" + std::to_string(port));
    }

    // The statistics reports the stand-in received.
    size_t StatsReports() const {
        return test::ReadStandinRecords(test::FromHostPath(work_ + "/standin-out"), "stats").size();
    }

    // Starts setup.exe, waits for its window, optionally saves its picture as
    // artifacts/ui/<picture>.bmp, posts `close` to it and waits for the exit
    // (a run that went wrong ends with the object). Returns the exit code.
    DWORD RunOnce(const MSG& close, const std::string& picture) {
        test::SetupProcess setup("", SetupExePath(), budget_.Clamp(kWindowMs));
        const HWND window = setup.Window();
        EXPECT_NE(window, nullptr) << "no setup window within 30 s";
        if (!window)
            return ~0u;

        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, 622);  // the test display has 96 DPI
        EXPECT_EQ(client.bottom, 405);
        if (!picture.empty()) {
            const PixelBuffer shot = setup.CaptureWhen(Painted, budget_.Clamp(kPaintMs));
            EXPECT_TRUE(Painted(shot)) << "blank window";
            EXPECT_TRUE(test::SaveArtifact(shot, picture));
        }

        PostMessageW(window, close.message, close.wParam, close.lParam);
        DWORD code = ~0u;
        EXPECT_TRUE(setup.WaitForExit(budget_.Clamp(kWindowMs), &code)) << "still running";
        return code;
    }
    void TearDown() override {
        if (services_) {
            EXPECT_TRUE(services_->Stop()) << "the stand-in services did not stop";
        }
    }
    // None but the test's own (this program holds its lock: one found there is a killed run's).
    test::DebugSettingsFile debugFile_;
    test::WaitBudget budget_{kTestWaitsMs};
    std::string work_;  // host path
    std::unique_ptr<test::HostProcess> services_;
    std::unique_ptr<test::ScopedEnv> servicesEnv_;
};

// The block one run appends, from its first line on, its lines ended with CR LF.
void ExpectOpeningBlock(const std::string& appended) {
    const std::vector<std::string> lines = test::SplitLines(appended);
    ASSERT_GE(lines.size(), 8u) << appended;
    std::string block;
    for (size_t i = 0; i < 8; ++i)
        block += lines[i] + "\r\n";
    EXPECT_EQ(appended.compare(0, block.size(), block), 0) << "a line without CR LF:\n" << appended;
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], std::string(40, '-'));
    EXPECT_EQ(lines[3], "00:00:00 : Init Log OK.");
    const std::string stamp = R"(\d\d:\d\d:\d\d :)";
    EXPECT_TRUE(std::regex_match(lines[4], std::regex(stamp + R"(Setup Init\. Version 1\.0\.6\.0)")))
        << lines[4];
    EXPECT_TRUE(std::regex_match(lines[5], std::regex(stamp + "System Mode : x64"))) << lines[5];
    EXPECT_TRUE(std::regex_match(lines[6], std::regex(stamp + "Test Mode : true"))) << lines[6];
    EXPECT_EQ(lines[7], "");
}

// The ways a user or the system closes the window.
const MSG kWmClose{nullptr, WM_CLOSE, 0, 0, 0, {}};
const MSG kEscape{nullptr, WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {}};
const MSG kAltF4{nullptr, WM_SYSCOMMAND, SC_CLOSE, 0, 0, {}};  // also what the close box sends

TEST_F(SetupRunTest, TestModeRunsLogTheirOpeningBlocksAndCloseEveryWay) {
    ASSERT_TRUE(debugFile_.Write("[root]\r\nsetup_test_mode=1\r\n"));
    // The welcome page asks before it closes: the seam answers "Yes".
    test::ScopedEnv answer("LUMETRA_SEAM_ANSWER_QUIT", "first");
    const std::wstring log = platform::DocumentsFolder() + L"\\Lumetra\\Log\\install.log";
    const std::string before = test::ReadFileText(log);

    EXPECT_EQ(RunOnce(kWmClose, "setup-window"), 0u);

    const std::string afterFirst = test::ReadFileText(log);
    ASSERT_GT(afterFirst.size(), before.size());
    EXPECT_EQ(afterFirst.compare(0, before.size(), before), 0);
    ExpectOpeningBlock(afterFirst.substr(before.size()));
    // The controller ran behind the window: it asked before closing.
    EXPECT_NE(afterFirst.find("Test seam: QUIT answered first", before.size()), std::string::npos);

    // Every further run appends its own block and keeps the earlier ones.
    std::string previous = afterFirst;
    for (const MSG* close : {&kEscape, &kAltF4}) {
        EXPECT_EQ(RunOnce(*close, ""), 0u) << "closing message " << close->message;
        const std::string now = test::ReadFileText(log);
        ASSERT_GT(now.size(), previous.size());
        EXPECT_EQ(now.compare(0, previous.size(), previous), 0);
        ExpectOpeningBlock(now.substr(previous.size()));
        previous = now;
    }
    // Each run's finish report went to this test's stand-in.
    EXPECT_GE(StatsReports(), 3u);
}

}  // namespace
}  // namespace lm
