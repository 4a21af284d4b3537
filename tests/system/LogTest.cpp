#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "system/Log.h"
#include "support/TestSupport.h"

namespace lm {
namespace {

uint32_t g_fakeTick = 0;
uint32_t FakeTick() {
    return g_fakeTick;
}

std::string g_hooked;
int RecordHook(const char* message) {
    g_hooked += message;
    g_hooked += '|';
    return 0;
}

#ifdef _WIN32
const char* kEol = "\r\n";
#else
const char* kEol = "\n";
#endif

std::string Lines(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* line : lines)
        out += std::string(line) + kEol;
    return out;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_.SetTickSource(&FakeTick);
        g_fakeTick = 0xFFFFF000u;  // close to the 32-bit wrap on purpose
        g_hooked.clear();
    }
    ILog log_;
    test::ScratchDir dir_;
};

TEST(LogStampTest, FormatsTheFirstTenCharacters) {
    struct Case {
        uint32_t seconds;
        const char* stamp;
    };
    const Case cases[] = {
        {0, "00:00:00 :"},          {59, "00:00:59 :"},
        {3723, "01:02:03 :"},       {24 * 3600 + 1, "24:00:01 :"},  // hours do not wrap at 24
        {100 * 3600, "100:00:00 "},                                 // the colon is cut off after 100 hours
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogStamp(c.seconds), c.stamp) << c.seconds;
}

TEST_F(LogTest, InitWritesSeparatorAndOpeningLineAndMessagesFollowStamped) {
    std::wstring path = dir_.File("install.log");
    EXPECT_EQ(log_.InitLog(path), 1);
    g_fakeTick += 3723 * 1000 + 999;  // across the wrap of the tick counter
    log_.Write("Setup Init. Version 1.0.6.0");
    log_.Write("Begin install...\n");

    std::string expected = std::string(kEol) + kEol + "----------------------------------------" + kEol +
                           "00:00:00 : Init Log OK." + kEol +
                           Lines({"01:02:03 :Setup Init. Version 1.0.6.0", "01:02:03 :Begin install...", ""});
    EXPECT_EQ(test::ReadFileText(path), expected);
}

TEST_F(LogTest, SecondRunAppendsANewBlockAndRestartsTheClock) {
    std::wstring path = dir_.File("install.log");
    log_.InitLog(path);
    g_fakeTick += 5000;
    log_.Write("first");
    log_.InitLog(path);
    log_.Write("second");
    std::string text = test::ReadFileText(path);
    EXPECT_NE(text.find(std::string("00:00:05 :first") + kEol), std::string::npos);
    size_t secondBlock = text.rfind("----------------------------------------");
    ASSERT_NE(secondBlock, std::string::npos);
    EXPECT_NE(text.find(std::string("00:00:00 :second") + kEol, secondBlock), std::string::npos);
}

// Above 10 MiB the log starts afresh and the old one is kept as install.log.old
// (replacing an older one); at 10 MiB exactly it is still appended to.
TEST_F(LogTest, LogAboveTenMibStartsAfreshAndKeepsTheOldOne) {
    const std::wstring path = dir_.File("install.log");
    const std::filesystem::path old = dir_.Path() / "install.log.old";
    struct Case {
        const char* name;
        long existingBytes;
        bool restarted;
    } cases[] = {{"at the limit", kLogRestartBytes, false}, {"one byte above", kLogRestartBytes + 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string existing(static_cast<size_t>(c.existingBytes), 'h');
        test::WriteFileText(path, existing);
        test::WriteFileText(old, "an older log");
        log_.InitLog(path);
        const std::string text = test::ReadFileText(path);
        EXPECT_NE(text.find("Init Log OK."), std::string::npos);
        if (c.restarted) {
            EXPECT_EQ(text.find('h'), std::string::npos);  // a fresh file: separator and opening line
            EXPECT_EQ(test::ReadFileText(old), existing);
        } else {
            EXPECT_EQ(text.compare(0, existing.size(), existing), 0);
            EXPECT_EQ(test::ReadFileText(old), "an older log");
        }
    }
}

// A run that floods the log moves it aside at the next line, not only at the next start.
TEST_F(LogTest, LogGrowingAboveTheLimitDuringARunStartsAfreshAtTheNextLine) {
    const std::wstring path = dir_.File("install.log");
    log_.InitLog(path);
    const std::string flood(static_cast<size_t>(kLogRestartBytes), 'f');
    log_.Write(flood.c_str());  // this line itself still lands in the long log
    log_.Write("next");
    EXPECT_EQ(test::ReadFileText(path), Lines({"00:00:00 :next"}));
    const std::string kept = test::ReadFileText(dir_.Path() / "install.log.old");
    EXPECT_GT(kept.size(), static_cast<size_t>(kLogRestartBytes));
    EXPECT_NE(kept.find("Init Log OK."), std::string::npos);
}

TEST_F(LogTest, HookGetsTheBareMessageEvenWhenTheFileCannotBeOpened) {
    log_.SetLineHook(&RecordHook);
    log_.Write("before init");  // no path yet: dropped from the file, still hooked
    log_.InitLog(dir_.File("missing-folder/install.log"));
    log_.Write("unwritable\n");
    EXPECT_EQ(g_hooked, "before init|unwritable\n|");
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "missing-folder"));
}

// Worker threads log at the same time as the dialog thread. Windows' C run time
// appends by a seek to the end and a separate write, so unserialised appends
// could land on one offset and lose a line (seen under Wine, rarely; natively
// O_APPEND keeps this test green either way).
TEST(WriteLogTest, ConcurrentWritersLoseNoLine) {
    test::ScratchDir dir;
    ILog log;
    log.InitLog(dir.File("install.log"));
    constexpr int kThreads = 8;
    constexpr int kLines = 500;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&log, t] {
            for (int i = 0; i < kLines; ++i)
                log.Write(("writer " + std::to_string(t) + " line " + std::to_string(i)).c_str());
        });
    }
    for (std::thread& writer : writers)
        writer.join();

    std::istringstream text(test::ReadFileText(dir.Path() / "install.log"));
    std::set<std::string> seen;
    for (std::string line; std::getline(text, line);) {
        if (line.find("writer ") != std::string::npos)
            seen.insert(line.substr(line.find("writer ")));
    }
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kLines; ++i) {
            const std::string line = "writer " + std::to_string(t) + " line " + std::to_string(i);
            ASSERT_TRUE(seen.count(line) || seen.count(line + "\r")) << line;
        }
    }
}

std::atomic<int> g_hookCalls{0};
int CountingHook(const char*) {
    ++g_hookCalls;
    return 0;
}

// The window's threads log while start-up (or a test) sets the hook and the
// tick source; neither may race with a writer.
TEST(WriteLogTest, HookAndTickSourceMayChangeWhileOthersWrite) {
    test::ScratchDir dir;
    ILog log;
    log.InitLog(dir.File("install.log"));
    constexpr int kLines = 2000;
    std::thread writer([&log] {
        for (int i = 0; i < kLines; ++i)
            log.Write("racing line");
    });
    for (int i = 0; i < kLines; ++i) {
        log.SetLineHook(i % 2 ? &CountingHook : nullptr);
        log.SetTickSource(i % 2 ? &FakeTick : nullptr);
    }
    writer.join();
    log.SetLineHook(&CountingHook);
    const int before = g_hookCalls;
    log.Write("last line");
    EXPECT_EQ(g_hookCalls, before + 1);

    std::istringstream text(test::ReadFileText(dir.Path() / "install.log"));
    int lines = 0;
    for (std::string line; std::getline(text, line);)
        lines += line.find("racing line") != std::string::npos;
    EXPECT_EQ(lines, kLines);
}

TEST(WriteLogTest, CutsOverlongTextsToTheBuffer) {
    test::ScratchDir dir;
    std::wstring path = dir.File("install.log");
    ILog* log = GetLog();
    log->InitLog(path);
    std::string huge(20000, 'x');
    WriteLog("%s", huge.c_str());
    WriteLog("after %d", 7);
    std::string text = test::ReadFileText(path);
    EXPECT_NE(text.find(std::string(12999, 'x') + kEol), std::string::npos);
    EXPECT_EQ(text.find(std::string(13000, 'x')), std::string::npos);
    EXPECT_NE(text.find("after 7"), std::string::npos);
    log->InitLog(L"");
}

}  // namespace
}  // namespace lm
