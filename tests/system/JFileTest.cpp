#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/TestSupport.h"
#include "system/JFile.h"
#include "system/Platform.h"

namespace lm {
namespace {

#ifdef _WIN32
constexpr char kTextNewline[] = "\r\n";  // text mode translates line breaks on Windows
#else
constexpr char kTextNewline[] = "\n";
#endif

std::wstring Child(const test::ScratchDir& dir, std::initializer_list<const wchar_t*> parts) {
    std::wstring path = dir.WPath();
    for (const wchar_t* part : parts)
        path += platform::kPathSep + std::wstring(part);
    return path;
}

TEST(JFileTest, ModeTextFromFlags) {
    struct Case {
        uint32_t flags;
        const char* mode;
    };
    const Case cases[] = {
        {0x001, "r"},   {0x002, "w"},  {0x101, "rt"},
        {0x201, "rb"},  {0x202, "wb"}, {0x103, "at"},  // "wrt": append in text mode
        {0x301, "rt"},                                 // text wins over binary
        {0x203, "wrb"}, {0x003, "wr"}, {0x000, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JFile::ModeFor(c.flags), c.mode) << std::hex << c.flags;
}

// "wrb" and "wr" are what the mapping gives for reading and writing without
// text, and no Windows run time opens them: the open fails with EINVAL on every
// platform, before the file or its folders are touched.
TEST(JFileTest, ReadWriteWithoutTextCannotOpen) {
    test::ScratchDir dir;
    const std::wstring existing = Child(dir, {L"kept.bin"});
    test::WriteFileText(dir.Path() / "kept.bin", "content");
    for (uint32_t flags : {0x203u, 0x003u}) {
        for (const std::wstring& path : {existing, Child(dir, {L"new", L"file.bin"})}) {
            JFile file;
            EXPECT_FALSE(file.Open(path, flags)) << std::hex << flags;
            EXPECT_EQ(file.ResultCode(), EINVAL) << std::hex << flags;
            EXPECT_FALSE(file.IsOpen());
        }
    }
    EXPECT_EQ(test::ReadFileText(dir.Path() / "kept.bin"), "content");  // not truncated
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "new"));
}

TEST(JFileTest, ReadingAMissingFileFailsWithMinusOne) {
    test::ScratchDir dir;
    JFile file;
    EXPECT_FALSE(file.Open(Child(dir, {L"missing.txt"}), JFile::kRead));
    EXPECT_EQ(file.ResultCode(), -1);
    EXPECT_FALSE(file.IsOpen());
    char byte = 0;
    EXPECT_EQ(file.Read(&byte, 1), -1);
    EXPECT_EQ(file.Write(&byte, 1), -1);
    EXPECT_EQ(file.Seek(0, SEEK_SET), -1);
    EXPECT_EQ(file.Tell(), -1);
    EXPECT_EQ(file.GetSize(), -1);
}

TEST(JFileTest, WritingCreatesMissingFoldersAndBinaryRoundTrips) {
    test::ScratchDir dir;
    const std::wstring path = Child(dir, {L"a", L"b", L"data.bin"});
    {
        JFile file;
        ASSERT_TRUE(file.Open(path, JFile::kWrite | JFile::kBinary));
        EXPECT_EQ(file.ResultCode(), 0);
        EXPECT_EQ(file.Write("0123456789\n", 11), 11);
        // The destructor closes what the caller left open.
    }
    JFile file;
    ASSERT_TRUE(file.Open(path, JFile::kRead | JFile::kBinary));
    EXPECT_EQ(file.GetSize(), 11);
    EXPECT_EQ(file.Tell(), 0);  // GetSize returns to where it was
    EXPECT_EQ(file.Seek(4, SEEK_SET), 0);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 3), 3);
    EXPECT_STREQ(buffer, "456");
    EXPECT_EQ(file.Tell(), 7);
    EXPECT_EQ(file.SeekToEnd(), 0);
    EXPECT_EQ(file.Tell(), 11);
    EXPECT_EQ(file.Read(buffer, 4), 0);
    EXPECT_EQ(file.SeekToBegin(), 0);
    EXPECT_EQ(file.Read(buffer, 16), 11);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
}

TEST(JFileTest, ReadWriteTextAppendsAndKeepsEarlierContent) {
    test::ScratchDir dir;
    const std::wstring path = Child(dir, {L"logs", L"install.log"});
    for (const char* line : {"first\n", "second\n"}) {
        JFile file;
        ASSERT_TRUE(file.Open(path, 0x103));
        EXPECT_EQ(file.Write(line, std::strlen(line)), static_cast<int64_t>(std::strlen(line)));
        file.Close();
    }
    EXPECT_EQ(test::ReadFileText(dir.Path() / "logs" / "install.log"),
              std::string("first") + kTextNewline + "second" + kTextNewline);
}

TEST(JFileTest, ReopenClosesThePreviousStream) {
    test::ScratchDir dir;
    JFile file;
    ASSERT_TRUE(file.Open(Child(dir, {L"one.txt"}), JFile::kWrite | JFile::kBinary));
    file.Write("1", 1);
    ASSERT_TRUE(file.Open(Child(dir, {L"two.txt"}), JFile::kWrite | JFile::kBinary));
    file.Write("2", 1);
    file.Close();
    EXPECT_EQ(test::ReadFileText(dir.Path() / "one.txt"), "1");  // flushed by the implicit close
    EXPECT_EQ(test::ReadFileText(dir.Path() / "two.txt"), "2");
}

TEST(JFileTest, ReadFileBytesReturnsTheExactBytes) {
    test::ScratchDir dir;
    const std::string bytes =
        std::string("a\r\nb\0c\x1a", 7) + std::string(40000, 'x');  // binary, several blocks
    test::WriteFileText(dir.Path() / "data.bin", bytes);
    std::string read = "kept:";
    ASSERT_TRUE(ReadFileBytes(Child(dir, {L"data.bin"}), &read));
    EXPECT_EQ(read, "kept:" + bytes);
    EXPECT_FALSE(ReadFileBytes(Child(dir, {L"missing.bin"}), &read));

    // A cap for files from outside: up to it the file is read, beyond it nothing is.
    std::string capped;
    EXPECT_TRUE(ReadFileBytes(Child(dir, {L"data.bin"}), &capped, bytes.size()));
    EXPECT_EQ(capped, bytes);
    capped = "kept";
    EXPECT_FALSE(ReadFileBytes(Child(dir, {L"data.bin"}), &capped, bytes.size() - 1));
    EXPECT_EQ(capped, "kept");
}

}  // namespace
}  // namespace lm
