// The progress channel: a block created by one side and opened by name by the
// other, with the reader's limits.
#include <gtest/gtest.h>

#include <string>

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

TEST(ProgressChannelTest, OpeningAMissingBlockFails) {
    ProgressChannel writer;
    uint32_t error = 0;
    EXPECT_FALSE(writer.Open(L"LumetraChannelMissing", &error));
    EXPECT_NE(error, 0u);
    EXPECT_FALSE(writer.IsOpen());
}

}  // namespace
}  // namespace lm
