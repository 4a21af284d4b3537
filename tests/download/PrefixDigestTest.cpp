/*
 * Checks a digest of a file's beginning that is computed ahead while later parts may still change.
 * Publish says how far the bytes are final, Advance reads up to there, and Whole completes the
 * digest from the rest of the file. NoteWrite reports later writes; one below the published mark,
 * like a failed read, makes Whole fail from then on.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "download/Md5.h"
#include "download/PrefixDigest.h"
#include "support/TestSupport.h"

namespace lm {
namespace {

TEST(PrefixDigestTest, FrontierIsWhereTheFirstHoleBegins) {
    using Written = std::vector<std::pair<uint64_t, uint64_t>>;
    // Ranges run up to but not including the second value. {0, 10} and {11, 20} therefore leave
    // byte 10 unwritten, and the frontier stops there.
    const struct {
        const char* what;
        Written written;
        uint64_t frontier;
    } cases[] = {
        {"nothing", {}, 0},
        {"one range from 0", {{0, 10}}, 10},
        {"adjacent, any order", {{10, 25}, {0, 10}}, 25},
        {"a hole", {{0, 10}, {11, 20}}, 10},
        {"nothing at 0", {{5, 10}}, 0},
        {"overlapping, one inside another", {{0, 15}, {10, 12}, {15, 15}, {15, 30}}, 30},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrefixDigest::Frontier(c.written), c.frontier) << c.what;
}

TEST(PrefixDigestTest, WholeDigestReadsOnlyTheRestAndTrustsNothingRewritten) {
    test::ScratchDir scratch;
    std::string content(700000, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 31 + i / 977);
    test::WriteFileText(scratch.Path() / "f.bin", content);
    const std::wstring path = scratch.File("f.bin");

    PrefixDigest prefix;
    prefix.Publish(300000);
    prefix.Advance(path);
    EXPECT_EQ(prefix.Digested(), 300000u);
    prefix.Publish(200000);  // never goes back
    prefix.Advance(path);
    EXPECT_EQ(prefix.Digested(), 300000u);
    std::string whole;
    ASSERT_TRUE(prefix.Whole(path, &whole));
    EXPECT_EQ(whole, Md5HexOfBuffer(content.data(), content.size()));

    // Bytes above the digested prefix may still change; the digest follows them.
    prefix.NoteWrite(300000);
    // The first Whole call read this byte before it changed. The second must still be right, so
    // Whole may not keep what it reads beyond the prefix.
    content[650000] ^= 1;
    test::WriteFileText(scratch.Path() / "f.bin", content);
    ASSERT_TRUE(prefix.Whole(path, &whole));
    EXPECT_EQ(whole, Md5HexOfBuffer(content.data(), content.size()));

    // A write below what was published spoils it for good.
    prefix.NoteWrite(299999);
    // Byte 299999 is the last one already digested, and publishing more afterwards does not undo
    // the damage.
    EXPECT_FALSE(prefix.Whole(path, &whole));
    prefix.Publish(700000);
    prefix.Advance(path);
    EXPECT_FALSE(prefix.Whole(path, &whole));
}

TEST(PrefixDigestTest, UnreadableFileGivesNoDigest) {
    test::ScratchDir scratch;
    PrefixDigest prefix;
    std::string whole;
    EXPECT_FALSE(prefix.Whole(scratch.File("missing.bin"), &whole));
    prefix.Publish(10);
    prefix.Advance(scratch.File("missing.bin"));
    EXPECT_EQ(prefix.Digested(), 0u);
    // A readable file with exactly the 10 published bytes, so only an earlier failure can explain
    // the refusal.
    test::WriteFileText(scratch.Path() / "late.bin", "0123456789");
    EXPECT_FALSE(prefix.Whole(scratch.File("late.bin"), &whole));  // the failed read spoiled it
}

}  // namespace
}  // namespace lm
