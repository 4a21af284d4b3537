// Under Wine: the real Windows services with the stand-in full installer and
// product. The progress channel between two processes, the full installer's
// command line as the other side reads it, exit codes and crashes, the
// product's start, and the registered user's e-mail.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "controller/PayloadRules.h"
#include "controller/SetupIds.h"
#include "download/Manifest.h"
#include "download/Md5.h"
#include "controller/ProgressChannel.h"
#include "controller/SetupServices.h"
#include "support/TestSupport.h"
#include "system/Folders.h"
#include "system/Platform.h"

namespace lm {
namespace {

constexpr int kWaitMs = 5000;

// A program of the build tree, found from this test program's own folder.
std::wstring BuildProgram(const char* relativePath) {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    // No separator is inserted here, so it has to come from the end of ParentFolder's result or
    // the start of relativePath.
    return ParentFolder(self) + platform::AnsiToWide(relativePath);
}

std::wstring Installer() {
    return BuildProgram(LUMETRA_INSTALLER);
}

std::vector<std::string> Lines(const std::filesystem::path& file) {
    return test::SplitLines(test::ReadFileText(file));
}

// gtest builds a new fixture for each test, so the scratch folder, the names and the channel start
// fresh. RunInstaller takes its switches from folder_ and channelName_ at the moment it is called;
// a test that wants another folder sets folder_ first.
class StandinTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            JoinPath(scratch_.WPath(), L"Lumetra PC") + L"\\";  // a trailing backslash, as users type it
        // The process id keeps the channel names of two test programs running at the same time
        // apart.
        channelName_ = L"LumetraStandinTest" + std::to_wstring(platform::CurrentProcessId());
    }

    // Built anew from the fields on each call. With unchanged fields a second call gives the same
    // text, which lets a test compare it with what the installer recorded.
    std::wstring CommandLine() {
        PayloadCommand command;
        command.channelName = channelName_;
        command.desktopShortcut = true;
        command.installDir = folder_;
        command.option = "setup";
        command.source = "news";
        return BuildPayloadCommandLine(command);
    }

    // Starts the stand-in installer through the real shell and waits for its end.
    bool RunInstaller(uint32_t& exitCode, std::vector<std::string>* seen = nullptr) {
        std::shared_ptr<IShell> shell = CreateSystemServices().shell;
        LaunchResult launch = shell->LaunchElevated(Installer(), CommandLine());
        EXPECT_TRUE(launch.ok) << launch.error;
        EXPECT_GT(launch.instance, 32);
        // The EXPECT lines above only note a failure and go on, so this return keeps a null
        // process from being used below. No thread is running yet at this point.
        if (!launch.ok || !launch.process)
            return false;
        std::atomic<bool> ended{false};
        std::thread reader;
        // The reader thread is the sole writer of *seen until it is joined, so the caller may read
        // the vector once this method has returned.
        if (seen) {
            reader = std::thread([&] {
                std::string last;
                while (!ended) {
                    const std::string text = channel_.Read();
                    // The poll meets the same text many times, and only a change is stored. Empty
                    // readings are not stored but still become `last`, so a value that comes back
                    // after an empty reading is recorded again.
                    if (text != last && !text.empty())
                        seen->push_back(text);
                    last = text;
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            });
        }
        bool waited = false;
        // The wait is the loop's condition, so the body is empty. It stops when WaitFor returns
        // true or after 240 slices of 500 ms, two minutes in all.
        for (int slice = 0; slice < 240 && !launch.process->WaitFor(500, waited, exitCode); ++slice) {
        }
        // Must come before the join, because the reader loops until it sees the flag. The join
        // itself is needed too: destroying a std::thread that is still joinable terminates the
        // program.
        ended = true;
        if (reader.joinable())
            reader.join();
        return waited;
    }

    test::ScratchDir scratch_;
    std::wstring folder_;
    std::wstring channelName_;
    // Created only by the progress test. The other tests pass a channel name for which this side
    // has created nothing, and the installer has to run to its end all the same.
    ProgressChannel channel_;
};

TEST_F(StandinTest, ProgressCrossesTheChannelAndTheFolderSwitchArrivesWhole) {
    // The reader polls every 2 ms, so slow steps give it time to catch separate values; at least
    // three are required below.
    test::ScopedEnv step("LUMETRA_STANDIN_STEP_MS", "30");
    // The channel has to exist before the installer starts, since the other process finds it by
    // this name.
    ASSERT_TRUE(channel_.Create(channelName_));
    // 99 is not an expected exit code, so a code that was never filled in fails the check.
    uint32_t exitCode = 99;
    std::vector<std::string> seen;
    ASSERT_TRUE(RunInstaller(exitCode, &seen));
    EXPECT_EQ(exitCode, 0u);

    // Increasing per-mille values, ending full.
    ASSERT_GE(seen.size(), 3u);
    // Below the smallest progress value, so a first reading of 0 passes the strict comparison.
    int64_t previous = -1;
    for (const std::string& text : seen) {
        const std::optional<int64_t> value = ParseProgressText(text);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_GT(*value, previous) << text;
        previous = *value;
    }
    // The installer can end between two polls, so the last value may be missing from `seen`. The
    // channel is still open here and is read directly.
    EXPECT_EQ(channel_.Read(), "pos:1000");

    EXPECT_TRUE(platform::PathExists(folder_ + L"Lumetra PC.exe"));
    EXPECT_TRUE(platform::PathExists(folder_ + L"uninstall.exe"));

    // The other side reads each switch as one argument: the folder's trailing
    // backslash does not swallow the quote and the switches after it.
    const std::vector<std::string> record = Lines(std::filesystem::path(folder_) / "standin-installer.log");
    const std::string folder = platform::WideToAnsi(folder_);
    const std::vector<std::string> expected = {
        "arg1=/start_mode_online",
        "arg2=/very_silent",
        "arg3=/output_progress:" + platform::WideToAnsi(channelName_),
        "arg4=/desktop",
        "arg5=/install_path" + folder,
        "arg6=/option:setup",
        "arg7=/source:news",
    };
    // Seven arguments plus the command_line record make eight lines. The assertion also guards the
    // indexing in the loop below.
    ASSERT_EQ(record.size(), expected.size() + 1)
        << test::ReadFileText(std::filesystem::path(folder_) / "standin-installer.log");
    EXPECT_EQ(record[0].rfind("command_line=", 0), 0u);
    EXPECT_NE(record[0].find(platform::WideToAnsi(CommandLine())), std::string::npos);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(record[i + 1], expected[i]);
}

TEST_F(StandinTest, ExitCodesCrashesAndAMissingProduct) {
    test::ScopedEnv step("LUMETRA_STANDIN_STEP_MS", "1");
    struct Case {
        const char* variable;
        const char* value;
        uint32_t exitCode;
        bool product;
    };
    // The exit codes alone do not tell success: 7 comes with a product in place, 0 without one.
    // 0xC0000005 is the Windows status for an access violation, which a crashed process leaves as
    // its exit code.
    const Case cases[] = {
        {"LUMETRA_STANDIN_EXIT_CODE", "7", 7, true},
        {"LUMETRA_STANDIN_CRASH", "1", 0xC0000005u, false},
        {"LUMETRA_STANDIN_NO_PRODUCT", "1", 0, false},
    };
    for (const Case& c : cases) {
        // A new folder per case, or the product installed by the first case would still be found
        // in the two that expect none.
        test::ScratchDir scratch;
        folder_ = JoinPath(scratch.WPath(), L"Lumetra PC");
        test::ScopedEnv behaviour(c.variable, c.value);
        uint32_t exitCode = 99;
        ASSERT_TRUE(RunInstaller(exitCode)) << c.variable;
        EXPECT_EQ(exitCode, c.exitCode) << c.variable;
        EXPECT_EQ(platform::PathExists(JoinPath(folder_, L"Lumetra PC.exe")), c.product) << c.variable;

        PayloadEnd end;
        end.hasProcess = true;
        end.exitCodeKnown = true;
        end.exitCode = exitCode;
        end.productPresent = platform::PathExists(JoinPath(folder_, L"Lumetra PC.exe"));
        // The verdict follows the product, not the code: 7 with the product present is accepted, 0
        // without it is refused, and so is the crash.
        EXPECT_EQ(DecidePayloadVerdict(end).ok, c.exitCode == 7) << c.variable;
    }
}

TEST_F(StandinTest, MissingInstallerFileIsALaunchFailure) {
    std::shared_ptr<IShell> shell = CreateSystemServices().shell;
    const LaunchResult launch = shell->LaunchElevated(JoinPath(scratch_.WPath(), L"absent.exe"), L"");
    EXPECT_FALSE(launch.ok);
    EXPECT_TRUE(launch.error == ERROR_FILE_NOT_FOUND || launch.error == ERROR_PATH_NOT_FOUND) << launch.error;
    EXPECT_EQ(launch.process, nullptr);
}

TEST_F(StandinTest, ProductStartsAndRecordsItsCommandLine) {
    // The stand-in installer puts the product in place; the shell then starts it.
    test::ScopedEnv step("LUMETRA_STANDIN_STEP_MS", "1");
    uint32_t exitCode = 99;
    ASSERT_TRUE(RunInstaller(exitCode));
    ProductStart start;
    start.programPath = folder_ + L"Lumetra PC.exe";
    start.arguments = L" --installmode --runapp";
    start.runParameters = L"\"" + start.programPath + L"\" " + start.arguments;  // the elevated form
    ASSERT_TRUE(CreateSystemServices().shell->StartProduct(start));

    const std::filesystem::path log = std::filesystem::path(folder_) / "standin-product.log";
    test::WaitUntil([&] { return !test::ReadFileText(log).empty(); }, kWaitMs);
    const std::vector<std::string> lines = Lines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Lumetra PC.exe"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(" --installmode --runapp"), std::string::npos) << lines[0];
}

TEST(SetupSystemWinTest, RegisteredEmailIsReadOnlyWithABrandFolder) {
    const std::string brand = "LumetraTestBrand" + std::to_string(platform::CurrentProcessId());
    const std::string keyPath = "Software\\" + brand + "\\RegInfo\\Username";
    HKEY key = nullptr;
    // Writing under HKEY_LOCAL_MACHINE needs administrator rights on Windows; without them the
    // test stops here.
    ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                &key, nullptr),
              ERROR_SUCCESS);
    // An array rather than a pointer, so sizeof gives 20 bytes: 19 characters and the terminating
    // null that REG_SZ data should include.
    const char email[] = "someone@example.com";
    ::RegSetValueExA(key, "Key", 0, REG_SZ, reinterpret_cast<const BYTE*>(email), sizeof(email));
    ::RegCloseKey(key);

    std::shared_ptr<ISetupSystem> system = CreateSystemServices().system;
    // EXPECT rather than ASSERT, so that a mismatch still reaches the deletion of the test key
    // below.
    EXPECT_EQ(system->ReadRegisteredEmail(brand), email);
    EXPECT_EQ(system->ReadRegisteredEmail(brand + "Absent"), "");
    EXPECT_EQ(system->ReadRegisteredEmail(""), "");

    ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, ("Software\\" + brand).c_str());
}

// setup.exe of this build embeds the demo payload's manifest as resources 501
// and 502: the payload's size and digests, the five loopback mirrors and the CDN.
TEST(ManifestResourceTest, SetupEmbedsTheDemoPayloadsManifest) {
    // Loaded as a data file, the program's resources can be read without running any of its code.
    HMODULE setup =
        ::LoadLibraryExW(BuildProgram(LUMETRA_SETUP_EXE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(setup, nullptr);
    Md5Digest payload{};
    // The digest is taken from the payload file itself, so a payload rebuilt without its manifest
    // fails here.
    ASSERT_TRUE(Md5OfFile(BuildProgram(LUMETRA_DEMO_PAYLOAD), &payload));
    for (int id : {kManifestResourceX86, kManifestResourceX64}) {
        HRSRC found = ::FindResourceW(setup, MAKEINTRESOURCEW(id), L"xml");
        ASSERT_NE(found, nullptr) << id;
        // The resource carries its own length and need not end in a null. The string copies it
        // while the module is still loaded.
        const char* data = static_cast<const char*>(::LockResource(::LoadResource(setup, found)));
        const std::string text(data, ::SizeofResource(setup, found));

        std::shared_ptr<IXMLParse> xml;
        ASSERT_EQ(CreateXMLParse(&xml), S_OK);
        ASSERT_TRUE(xml->ParseText(text.c_str(), text.size())) << id;
        DownloadConfig config;
        ASSERT_EQ(ReadManifest(xml.get(), "C:\\x.exe", &config), DownloadError::NoError) << id;
        EXPECT_EQ(config.wholeHash, Md5HexUpper(payload)) << id;
        // Rounds up: a file one byte longer than a segment needs two digests.
        EXPECT_EQ(config.segmentHashes.size(), (config.size + kSegmentSize - 1) / kSegmentSize) << id;
        const char* const mirrors[] = {"127.0.0.11", "127.0.0.12", "127.0.0.13",
                                       "127.0.0.14", "127.0.0.15", "127.0.0.250"};
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(config.urls[i].url,
                      std::string("http://") + mirrors[i] + "/download/lumetra/LumetraPC_full.exe")
                << id;
        }
        // The slot after the five mirrors and the CDN must be empty, so no further address slipped
        // in.
        EXPECT_TRUE(config.urls[6].url.empty()) << id;
    }
    ::FreeLibrary(setup);
}

}  // namespace
}  // namespace lm
