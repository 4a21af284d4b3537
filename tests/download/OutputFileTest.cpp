// The engine's output file at positions past 4 GiB: a file whose size needs
// more than 32 bits, written (sparsely) at both ends and read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "download/OutputFile.h"
#include "support/TestSupport.h"
#include "system/JFile.h"
#include "system/Platform.h"

namespace lm {
namespace {

constexpr uint64_t kGiB = 1024ull * 1024 * 1024;

std::string ReadAt(const std::wstring& path, uint64_t offset, size_t length) {
    JFile file;
    std::string bytes(length, '\0');
    if (!file.Open(path, JFile::kRead | JFile::kBinary) ||
        file.Seek(static_cast<int64_t>(offset), SEEK_SET) != 0 ||
        file.Read(&bytes[0], length) != static_cast<int64_t>(length))
        return "(unreadable)";
    return bytes;
}

TEST(OutputFileTest, WritesAndReadsBackBeyondFourGiB) {
    test::ScratchDir dir;
    const std::wstring path = platform::AnsiToWide((dir.Path() / "big.bin").string());
    const uint64_t size = 5 * kGiB + 123;
    // Positions that a 32-bit offset would fold onto small ones (or make negative).
    const uint64_t past2 = 2 * kGiB + 7;
    const uint64_t past4 = 4 * kGiB + 4096;
    const std::string head = "head of the file";
    const std::string middle = "just past two GiB";
    const std::string tail = "past four GiB, near the end";
    {
        OutputFile file;
        ASSERT_TRUE(file.Open(path, size));
        EXPECT_EQ(file.WriteAt(past4, tail.data(), tail.size()), tail.size());
        EXPECT_EQ(file.WriteAt(0, head.data(), head.size()), head.size());
        EXPECT_EQ(file.WriteAt(past2, middle.data(), middle.size()), middle.size());
        EXPECT_EQ(file.WriteAt(size - 1, "!", 1), 1u);
        EXPECT_TRUE(file.Close());
    }
    JFile file;
    ASSERT_TRUE(file.Open(path, JFile::kRead | JFile::kBinary));
    EXPECT_EQ(static_cast<uint64_t>(file.GetSize()), size);
    file.Close();
    EXPECT_EQ(ReadAt(path, 0, head.size()), head);
    EXPECT_EQ(ReadAt(path, past2, middle.size()), middle);
    EXPECT_EQ(ReadAt(path, past4, tail.size()), tail);
    EXPECT_EQ(ReadAt(path, size - 1, 1), "!");
    // Nothing landed where the low 32 bits of the far positions point.
    EXPECT_EQ(ReadAt(path, past4 - 4 * kGiB, tail.size()), std::string(tail.size(), '\0'));
}

TEST(OutputFileTest, OpenGivesTheFullSizeAndTruncatesAnOldFile) {
    test::ScratchDir dir;
    const std::wstring path = platform::AnsiToWide((dir.Path() / "file.bin").string());
    test::WriteFileText((dir.Path() / "file.bin").string(), std::string(100, 'x'));
    OutputFile file;
    ASSERT_TRUE(file.Open(path, 10));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(test::ReadFileText((dir.Path() / "file.bin").string()), std::string(10, '\0'));
    EXPECT_EQ(file.WriteAt(0, "x", 1), 0u);  // closed: nothing written
}

// A resumed download reopens the file as it is: its bytes stay, and a file of
// another size is refused (it starts afresh instead).
TEST(OutputFileTest, ReopenKeepsTheBytesOfAFileOfTheRightSizeOnly) {
    test::ScratchDir dir;
    const std::wstring path = platform::AnsiToWide((dir.Path() / "file.bin").string());
    test::WriteFileText((dir.Path() / "file.bin").string(), "0123456789");
    OutputFile file;
    EXPECT_FALSE(file.Reopen(path, 11));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Reopen(platform::AnsiToWide((dir.Path() / "missing.bin").string()), 10));
    ASSERT_TRUE(file.Reopen(path, 10));
    EXPECT_EQ(file.WriteAt(4, "ab", 2), 2u);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(test::ReadFileText((dir.Path() / "file.bin").string()), "0123ab6789");
}

}  // namespace
}  // namespace lm
