// The progress channel: a block created by one side and opened by name by the
// other, with the reader's limits.
#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#endif

#include "controller/ProgressChannel.h"
#include "system/Platform.h"

namespace lm {
namespace {

std::wstring UniqueName() {
    return L"LumetraChannelTest" + std::to_wstring(platform::CurrentProcessId());
}

TEST(ProgressChannelTest, WriterAndReaderMeetByName) {
    ProgressChannel reader;
    ASSERT_TRUE(reader.Create(UniqueName()));
    EXPECT_EQ(reader.Read(), "");               // zero-filled
    EXPECT_FALSE(reader.Create(UniqueName()));  // one block per channel

    ProgressChannel writer;
    ASSERT_TRUE(writer.Open(UniqueName()));
    ASSERT_TRUE(writer.Write("pos:250"));
    EXPECT_EQ(reader.Read(), "pos:250");
    ASSERT_TRUE(writer.Write("pos:1000"));
    EXPECT_EQ(reader.Read(), "pos:1000");

    writer.Write(std::string(5000, '7'));  // cut at the block's end
    EXPECT_EQ(reader.Read(), std::string(kProgressChannelSize - 1, '7'));

    reader.Close();
    EXPECT_EQ(reader.Read(), "");  // a tick after the close reads nothing
    EXPECT_FALSE(reader.Write("pos:1"));
}

// The writer is another program and need not end its text: a block full to
// its last byte is read up to the block's end, never past it.
TEST(ProgressChannelTest, UnterminatedBlockIsReadUpToItsEnd) {
#ifdef _WIN32
    GTEST_SKIP() << "natively only: the block is filled through the POSIX object";
#else
    const std::wstring name = UniqueName() + L"Full";
    ProgressChannel reader;
    ASSERT_TRUE(reader.Create(name));
    const std::string object = "/" + platform::WideToAnsi(name);
    const int fd = shm_open(object.c_str(), O_RDWR, 0);
    ASSERT_GE(fd, 0);
    void* view = mmap(nullptr, kProgressChannelSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    ASSERT_NE(view, MAP_FAILED);
    std::memset(view, '7', kProgressChannelSize);  // no NUL anywhere
    munmap(view, kProgressChannelSize);

    const std::string text = reader.Read();
    EXPECT_EQ(text.size(), 4095u);
    EXPECT_EQ(text.find_first_not_of('7'), std::string::npos);
    EXPECT_FALSE(ParseProgressText(text).has_value());
#endif
}

TEST(ProgressChannelTest, OpeningAMissingBlockFails) {
    ProgressChannel writer;
    uint32_t error = 0;
    EXPECT_FALSE(writer.Open(L"LumetraChannelMissing", &error));
    EXPECT_NE(error, 0u);
    EXPECT_FALSE(writer.IsOpen());
}

}  // namespace
}  // namespace lm
