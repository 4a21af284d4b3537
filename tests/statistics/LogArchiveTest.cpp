// The failure log archive: which files go in under which names, and where it lands.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "statistics/InstallReport.h"
#include "statistics/LogArchive.h"
#include "statistics/ReportFixtures.h"
#include "statistics/ZipReader.h"
#include "support/TestSupport.h"
#include "system/Folders.h"
#include "system/JFile.h"
#include "system/Platform.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using test::ZipEntry;

std::string Narrow(const fs::path& path) {
    return platform::WideToAnsi(path.wstring());
}

class LogArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(scratch_.Path() / "tmp");
        fs::create_directories(scratch_.Path() / "Log");
    }
    fs::path Tmp() const { return scratch_.Path() / "tmp"; }
    fs::path LogDir() const { return scratch_.Path() / "Log"; }

    test::ScratchDir scratch_;
};

TEST_F(LogArchiveTest, PacksDevconAndThePayloadLogUnderTheirNames) {
    test::ScopedEnv tmp(test::TempFolderVariable(), Narrow(Tmp()));
    const std::string payloadLog(70000, 'x');  // big enough for deflate to matter
    test::WriteFileText(Tmp() / "devcon.log", "devcon says hello\n");
    test::WriteFileText(LogDir() / "installEx.log", payloadLog);
    test::WriteFileText(LogDir() / "install.log", "the setup's own log is not packed\n");
    auto report = test::MakeFixtureReport("http://127.0.0.1:9/", (LogDir() / "installEx.log").wstring());

    const std::wstring archive = BuildLogArchive(*report);
    EXPECT_EQ(fs::path(archive), LogDir() / "installEx.zip");
    std::vector<ZipEntry> entries;
    ASSERT_TRUE(test::ReadZip(archive, &entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "devcon.log");
    EXPECT_EQ(entries[0].contents, "devcon says hello\n");
    EXPECT_EQ(entries[1].name, "install.log");
    EXPECT_EQ(entries[1].contents, payloadLog);
    EXPECT_EQ(entries[1].method, 8);
    EXPECT_LT(fs::file_size(archive), payloadLog.size() / 10);
}

TEST_F(LogArchiveTest, MissingSourcesAreSkipped) {
    test::ScopedEnv tmp(test::TempFolderVariable(), Narrow(Tmp()));  // no devcon.log there
    test::WriteFileText(LogDir() / "installEx.log", "payload\n");
    auto report = test::MakeFixtureReport("http://127.0.0.1:9/", (LogDir() / "installEx.log").wstring());
    std::vector<ZipEntry> entries;
    ASSERT_TRUE(test::ReadZip(BuildLogArchive(*report), &entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "install.log");

    // Nothing to pack: the archive still exists (an end record alone, which
    // minizip's reader declines to open) and is posted as it is.
    fs::remove(LogDir() / "installEx.log");
    const std::wstring empty = BuildLogArchive(*report);
    EXPECT_EQ(test::ReadFileText(empty).substr(0, 4), std::string("PK\x05\x06", 4));
}

// Only the file name's extension changes: the folders on the way keep their names.
TEST(LogArchivePathTest, ReplacesOnlyTheFileNamesExtension) {
    const struct {
        const wchar_t* log;
        const wchar_t* archive;
    } cases[] = {
        {L"C:\\Users\\j.logan\\Documents\\install.log", L"C:\\Users\\j.logan\\Documents\\install.zip"},
        {L"C:\\Users\\ann\\Documents\\Lumetra\\Log\\installEx.log",
         L"C:\\Users\\ann\\Documents\\Lumetra\\Log\\installEx.zip"},
        {L"C:\\users\\Дмитрий\\王芳.LOG", L"C:\\users\\Дмитрий\\王芳.zip"},
        {L"/home/j.logan/my.logs/installEx.log", L"/home/j.logan/my.logs/installEx.zip"},
        {L"C:/Users/j.logan/Documents/install.log", L"C:/Users/j.logan/Documents/install.zip"},
        {L"C:\\Logs\\INSTALL.LOG", L"C:\\Logs\\INSTALL.zip"},
        {L"C:\\Users\\j.logan\\install.log.txt", L"C:\\Users\\j.logan\\install.log.txt.zip"},
        {L"C:\\Users\\j.logan\\install", L"C:\\Users\\j.logan\\install.zip"},
        {L"C:\\Users\\j.log", L"C:\\Users\\j.zip"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogArchivePath(c.log), c.archive) << platform::WideToAnsi(c.log);
}

TEST_F(LogArchiveTest, FolderNamedWithDotLogKeepsTheArchiveBesideTheLog) {
    const fs::path folder = scratch_.Path() / "j.logan" / "my.logs";
    fs::create_directories(folder);
    test::WriteFileText(folder / "installEx.log", "payload\n");
    auto report = test::MakeFixtureReport("http://127.0.0.1:9/", (folder / "installEx.log").wstring());
    const std::wstring archive = BuildLogArchive(*report);
    EXPECT_EQ(fs::path(archive), folder / "installEx.zip");
    std::vector<ZipEntry> entries;
    ASSERT_TRUE(test::ReadZip(archive, &entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].contents, "payload\n");
    EXPECT_FALSE(fs::exists(scratch_.Path() / "j.zipan"));
}

// A user name outside the ANSI code page: the log is packed from, and the
// archive written beside it in, the folder as it is named.
TEST_F(LogArchiveTest, ArchiveLandsBesideALogInAFolderOutsideTheCodePage) {
    // Built with the platform's own calls: natively the C++ library cannot
    // convert such a wide name under the tests' "C" locale.
    const std::wstring folder = JoinPath(scratch_.WPath(), L"Дмитрий 王芳");
    ASSERT_TRUE(CreateDirectories(folder));
    const std::wstring log = JoinPath(folder, L"installEx.log");
    FILE* file = platform::OpenFile(log, "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("payload\n", file);
    std::fclose(file);
    auto report = test::MakeFixtureReport("http://127.0.0.1:9/", log);
    const std::wstring archive = BuildLogArchive(*report);
    EXPECT_EQ(archive, JoinPath(folder, L"installEx.zip"));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(archive, &bytes));
    // A local file header first: the log went in, not only the end record.
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
}

TEST_F(LogArchiveTest, WriterRefusesWithoutArchiveOrSource) {
    JZip zip;
    const std::wstring source = (LogDir() / "a.log").wstring();
    test::WriteFileText(source, "a");
    EXPECT_FALSE(zip.AddFile(source, L"a.log"));  // nothing created yet
    EXPECT_FALSE(zip.Create((scratch_.Path() / "missing" / "x.zip").wstring(), ""));
    EXPECT_FALSE(zip.AddFile(source, L"a.log"));
    ASSERT_TRUE(zip.Create((scratch_.Path() / "x.zip").wstring(), ""));
    EXPECT_FALSE(zip.AddFile((LogDir() / "absent.log").wstring(), L"absent.log"));
    EXPECT_TRUE(zip.AddFile(source, L"a.log"));
    EXPECT_TRUE(zip.Reserved());
    EXPECT_TRUE(zip.Close());
    EXPECT_TRUE(zip.Close());  // closing twice is harmless
    std::vector<ZipEntry> entries;
    ASSERT_TRUE(test::ReadZip(scratch_.Path() / "x.zip", &entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].contents, "a");
}

TEST_F(LogArchiveTest, PasswordEncryptsTheEntries) {
    const std::string secret = "for support staff only";
    const std::wstring source = (LogDir() / "secret.log").wstring();
    test::WriteFileText(source, secret);
    {
        JZip zip;
        ASSERT_TRUE(zip.Create((scratch_.Path() / "p.zip").wstring(), "pa55"));
        EXPECT_TRUE(zip.AddFile(source, L"secret.log"));
        EXPECT_TRUE(zip.Create((scratch_.Path() / "q.zip").wstring(), ""));  // closes p.zip first
        EXPECT_TRUE(zip.AddFile(source, L"secret.log"));
    }  // the destructor closes q.zip
    // Bit 0 of the local header's flags marks an encrypted entry. (The system's
    // minizip reader is built without decryption, so the bytes are checked.)
    const std::string encrypted = test::ReadFileText(scratch_.Path() / "p.zip");
    ASSERT_GT(encrypted.size(), 8u);
    EXPECT_EQ(encrypted.substr(0, 4), "PK\x03\x04");
    EXPECT_EQ(encrypted[6] & 1, 1);
    const std::string plain = test::ReadFileText(scratch_.Path() / "q.zip");
    EXPECT_EQ(plain[6] & 1, 0);
    std::vector<ZipEntry> entries;
    ASSERT_TRUE(test::ReadZip(scratch_.Path() / "q.zip", &entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].contents, secret);
}

}  // namespace
}  // namespace lm
