/*
 * Checks the MD5 code against known digests and against itself, so that one-shot, piecewise,
 * stream and by-name hashing agree. Published vectors first establish Md5HexOfBuffer, which the
 * later tests then use as the reference for the other ways of hashing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "download/Md5.h"
#include "support/TestSupport.h"
#include "system/Platform.h"

namespace lm {
namespace {

// RFC 1321, appendix A.5.
TEST(Md5Test, Rfc1321Suite) {
    const struct {
        const char* input;
        const char* digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Md5HexOfBuffer(c.input, std::string(c.input).size()), c.digest) << '"' << c.input << '"';
    }
    EXPECT_EQ(Md5HexLower(Md5OfBuffer("abc", 3)), "900150983cd24fb0d6963f7d28e17f72");
}

// A large buffer fed in odd-sized pieces gives the same digest as in one piece,
// and padding boundaries (55, 56, 63, 64 bytes) are handled.
TEST(Md5Test, IncrementalUpdatesMatchOneShot) {
    // The length leaves 59 bytes after the last full 64-byte block, since 3 MiB divides evenly and
    // 123 = 64 + 59. The fixed seed below makes the bytes the same on each run.
    std::vector<uint8_t> data(3 * 1048576 + 123);
    uint32_t x = 12345;
    for (auto& byte : data) {
        x = x * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(x >> 16);
    }
    const std::string whole = Md5HexOfBuffer(data.data(), data.size());
    Md5 md5;
    size_t offset = 0, step = 1;
    while (offset < data.size()) {
        size_t take = std::min(step, data.size() - offset);
        md5.Update(data.data() + offset, take);
        offset += take;
        // Steps run 1, 8, 57, 400, 2801, 19608, 37254 and so on, so pieces start and end at
        // changing places within a block. The + 1 keeps the step above zero, without which the
        // loop could stall.
        step = step * 7 % 100003 + 1;
    }
    EXPECT_EQ(Md5HexUpper(md5.Final()), whole);

    // Known digests of runs of 'a' around the padding boundaries.
    const struct {
        // Padding adds one byte and an 8-byte length: 55 + 9 = 64 still fits one block, while 56
        // needs a second.
        size_t length;
        const char* digest;
    } runs[] = {{55, "EF1772B6DFF9A122358552954AD0DF65"},
                {56, "3B0C8AC703F828B04C6C197006D17218"},
                {63, "B06521F39153D618550606BE297466D5"},
                {64, "014842D480B571495A4A0363793F7367"}};
    for (const auto& run : runs) {
        std::string text(run.length, 'a');
        EXPECT_EQ(Md5HexOfBuffer(text.data(), text.size()), run.digest) << run.length;
    }
}

TEST(Md5Test, StreamHelpersRestorePositionAndSplitBlocks) {
    test::ScratchDir scratch;
    std::string content(2500, 'x');
    // The odd byte lies in the second 1024-byte block, so its digest differs from that of the
    // first.
    content[1500] = 'y';
    test::WriteFileText(scratch.Path() / "f.bin", content);

    FILE* file = platform::OpenFile(scratch.File("f.bin"), "rb");
    ASSERT_NE(file, nullptr);
    // Starting at 77 shows that the helpers hash from the beginning of the file and then put the
    // position back.
    std::fseek(file, 77, SEEK_SET);
    std::string hex;
    ASSERT_TRUE(Md5HexOfStream(file, &hex));
    EXPECT_EQ(hex, Md5HexOfBuffer(content.data(), content.size()));
    EXPECT_EQ(std::ftell(file), 77);

    std::vector<std::string> list;
    ASSERT_TRUE(Md5ListOfStream(file, 1024, &list));
    // 2500 bytes give blocks of 1024, 1024 and 452; the short last one is hashed at its own
    // length.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1], Md5HexOfBuffer(content.data() + 1024, 1024));
    EXPECT_EQ(list[2], Md5HexOfBuffer(content.data() + 2048, 452));
    EXPECT_EQ(std::ftell(file), 77);
    std::fclose(file);

    Md5Digest digest;
    ASSERT_TRUE(Md5OfFile(scratch.File("f.bin"), &digest));
    EXPECT_EQ(Md5HexUpper(digest), hex);
    EXPECT_FALSE(Md5OfFile(scratch.File("missing.bin"), &digest));
}

}  // namespace
}  // namespace lm
