// Start-up steps 1 to 5 and the info-view plumbing, natively: the user's
// folders live in a scratch folder ($LUMETRA_HOME) and the log clock is fixed.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "config/DebugSettings.h"
#include "system/Log.h"
#include "startup/StartupSequence.h"
#include "support/DebugSettingsFile.h"
#include "support/TestSupport.h"
#include "system/Platform.h"

namespace lm {
namespace {

// Set once a test of this process has turned test mode on.
bool g_testModeTurnedOn = false;

const std::string kSeparator = "\n\n" + std::string(40, '-') + "\n00:00:00 : Init Log OK.\n";

uint32_t FixedTick() {
    return 5000;
}

// A stand-in for the diagnostic view.
struct FakeInfoView : IInfoView {
    void AddLogLine(const char* message) override {
        std::lock_guard<std::mutex> guard(lock);
        lines.emplace_back(message);
    }
    void Close() override { closed = true; }
    std::mutex lock;
    std::vector<std::string> lines;
    std::atomic<bool> closed{false};
};
std::shared_ptr<FakeInfoView> g_lastView;
std::shared_ptr<IInfoView> MakeFakeView() {
    g_lastView = std::make_shared<FakeInfoView>();
    return g_lastView;
}

class StartupSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        documents_ = platform::DocumentsFolder();
        GetLog()->SetTickSource(FixedTick);
    }
    void TearDown() override {
        CloseInfoView();
        SetInfoViewFactory(nullptr);
        GetLog()->SetLineHook(nullptr);
        GetLog()->SetTickSource(nullptr);
        GetLog()->InitLog(L"");  // later writes go nowhere
        g_lastView.reset();
    }
    test::ScratchHome home_;
    test::DebugSettingsFile debugFile_;  // in home_'s Documents folder
    std::wstring documents_;
};

TEST_F(StartupSequenceTest, LogFolderAndOpeningLinesInOrder) {
    // Test mode, once on, stays on for the process: only a process that has
    // not turned it on yet can show the run without it.
    if (g_testModeTurnedOn)
        GTEST_SKIP() << "test mode was turned on earlier in this process (a repeated run)";
    const std::string opening = kSeparator + "00:00:00 :Setup Init. Version " LUMETRA_PRODUCT_VERSION "\n" +
                                "00:00:00 :System Mode : x64\n";  // the native build counts as 64-bit
    const std::string testMode = "00:00:00 :Test Mode : true\n\n";
    const std::wstring path = StartLog(documents_);
    EXPECT_EQ(path, documents_ + L"/Lumetra/Log/install.log");
    EXPECT_EQ(test::ReadFileText(path), opening);

    debugFile_.Write("[root]\nsetup_test_mode=1\n");
    g_testModeTurnedOn = true;
    StartLog(documents_);
    EXPECT_EQ(test::ReadFileText(path), opening + opening + testMode);

    // The file goes away: test mode stays for the rest of the process.
    debugFile_.Remove();
    StartLog(documents_);
    EXPECT_EQ(test::ReadFileText(path), opening + opening + testMode + opening + testMode);
}

TEST_F(StartupSequenceTest, TooLongLogFolderLeavesTheRunWithoutALogFile) {
    debugFile_.Write("[root]\nshow_info_view=1\n");
    SetInfoViewFactory(MakeFakeView);
    ASSERT_TRUE(OpenInfoViewIfConfigured());
    const std::wstring deep = documents_ + L"/" + std::wstring(250, L'd');
    const std::wstring path = StartLog(deep);
    EXPECT_FALSE(platform::PathExists(path));
    EXPECT_FALSE(platform::PathExists(deep));
    // The messages still reach the hook.
    ASSERT_TRUE(g_lastView);
    ASSERT_GE(g_lastView->lines.size(), 2u);
    EXPECT_EQ(g_lastView->lines[0], "Setup Init. Version " LUMETRA_PRODUCT_VERSION);
    EXPECT_EQ(g_lastView->lines[1], "System Mode : x64");
}

TEST_F(StartupSequenceTest, UnresolvedDocumentsFolderPutsTheLogInTheTemporaryFolder) {
    test::ScratchDir temp;
    test::ScratchDir started;  // the folder setup was started from
    test::ScopedEnv tmpdir("TMPDIR", temp.Path().string());
    test::ScopedCurrentDir here(started.Path());
    for (const std::wstring& documents : {std::wstring(), std::wstring(L"咰7")}) {
        const std::wstring path = StartLog(documents);
        EXPECT_EQ(path, temp.WPath() + L"/Lumetra/Log/install.log");
        EXPECT_NE(test::ReadFileText(path).find("StartLog: the Documents folder cannot be resolved"),
                  std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_empty(started.Path()));
}

TEST_F(StartupSequenceTest, InfoViewOpensOnlyWhenConfiguredAsOne) {
    SetInfoViewFactory(MakeFakeView);
    struct Case {
        const char* file;
        bool opens;
    };
    const Case cases[] = {
        {nullptr, false},
        {"[root]\nshow_info_view=2\n", false},
        {"[root]\nshow_info_view=1\n", true},
    };
    for (const Case& c : cases) {
        if (c.file)
            debugFile_.Write(c.file);
        g_lastView.reset();
        EXPECT_TRUE(OpenInfoViewIfConfigured());  // true in every case
        EXPECT_EQ(g_lastView != nullptr, c.opens) << (c.file ? c.file : "no file");
        CloseInfoView();
    }
}

TEST_F(StartupSequenceTest, ForwarderFeedsTheOpenViewUntilItCloses) {
    EXPECT_EQ(InfoViewForwarder("before"), 0);  // no view: nothing happens
    debugFile_.Write("[root]\nshow_info_view=1\n");
    SetInfoViewFactory(MakeFakeView);
    OpenInfoViewIfConfigured();
    std::shared_ptr<FakeInfoView> view = g_lastView;
    ASSERT_TRUE(view);

    GetLog()->SetLineHook(InfoViewForwarder);
    WriteLog("Begin install...\n");
    WriteLog("Option: %s.\n", "");
    {
        std::lock_guard<std::mutex> guard(view->lock);
        EXPECT_EQ(view->lines, (std::vector<std::string>{"Begin install...\n", "Option: .\n"}));
    }

    // Worker threads keep logging while the view closes.
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([] {
            for (int i = 0; i < 500; ++i)
                InfoViewForwarder("worker line");
        });
    }
    CloseInfoView();
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_TRUE(view->closed);
    size_t count = view->lines.size();
    InfoViewForwarder("after");
    EXPECT_EQ(view->lines.size(), count);
}

}  // namespace
}  // namespace lm
