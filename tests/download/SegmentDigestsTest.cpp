/*
 * Checks that MD5 digests of a download's segments keep in step with writes to its file. Written
 * turns the byte ranges on disk into the segments they cover completely. A SegmentDigests object
 * is sized by Reset; DueOf then picks the segments still without a digest, Take computes those
 * from the file, and NoteWrite drops the ones a write touches. All fills the gaps and hands out
 * the full list, or fails when the file cannot supply it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "download/DownloadTypes.h"
#include "download/Md5.h"
#include "download/SegmentDigests.h"
#include "support/TestSupport.h"

namespace lm {
namespace {

constexpr uint64_t S = kSegmentSize;

TEST(SegmentDigestsTest, WrittenSegmentsLieWhollyInsideTheWrittenParts) {
    using Parts = std::vector<std::pair<uint64_t, uint64_t>>;
    const uint64_t size = 3 * S + S / 2;  // the last segment is half a segment
    const struct {
        const char* what;
        // Half-open ranges: the start is included, the end is not. {0, S + 5} and {S + 6, 3 * S}
        // therefore miss byte S + 5, which costs segment 1 but not 0 or 2.
        Parts parts;
        std::vector<size_t> written;
    } cases[] = {
        {"nothing", {}, {}},
        {"everything", {{0, size}}, {0, 1, 2, 3}},
        {"one byte short", {{0, S - 1}}, {}},
        {"adjacent parts, any order", {{2 * S, size}, {S, 2 * S}}, {1, 2, 3}},
        {"overlapping parts", {{0, 600000}, {500000, S + 100}}, {0}},
        {"the short last segment", {{3 * S, size}}, {3}},
        {"a hole", {{0, S + 5}, {S + 6, 3 * S}}, {0, 2}},
        {"empty parts", {{5, 5}, {0, 0}}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SegmentDigests::Written(c.parts, size), c.written) << c.what;
}

struct File {
    test::ScratchDir scratch;
    std::string content;
    std::wstring path;

    explicit File(size_t size) : content(size, '\0') {
        // i * 31 alone repeats every 256 bytes; the i / 977 term breaks that pattern, so that
        // segments do not all carry the same bytes.
        for (size_t i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>(i * 31 + i / 977);
        Save();
        path = scratch.File("f.bin");
    }
    void Save() { test::WriteFileText(scratch.Path() / "f.bin", content); }
    std::string Segment(size_t i) const {
        // The last segment may be short: with 2.5 segments of content, segment 2 has S / 2 bytes.
        return Md5HexOfBuffer(content.data() + i * S, std::min<size_t>(S, content.size() - i * S));
    }
};

TEST(SegmentDigestsTest, DigestsTakenAheadFollowEveryLaterWrite) {
    File file(2 * S + S / 2);
    SegmentDigests digests;
    digests.Reset(file.content.size());
    digests.Take(file.path, digests.DueOf({0, 1, 2}));
    EXPECT_EQ(digests.Known(), (std::pair<size_t, size_t>{3, 3}));
    EXPECT_TRUE(digests.DueOf({0, 1, 2}).empty());

    // A write into segment 1 drops its digest; All takes it again from the file.
    digests.NoteWrite(S + S / 2, 10);
    // The byte must really change, or a stale digest would still match.
    file.content[S + S / 2] ^= 1;
    file.Save();
    EXPECT_EQ(digests.Known(), (std::pair<size_t, size_t>{2, 3}));
    std::vector<std::string> all;
    ASSERT_TRUE(digests.All(file.path, &all));
    EXPECT_EQ(all, (std::vector<std::string>{file.Segment(0), file.Segment(1), file.Segment(2)}));

    // A write that lands while a segment is being digested wins: that digest is not kept.
    digests.NoteWrite(S - 1, 2);  // the last byte of 0 and the first of 1
    // The due list is taken before the next write, so Take can tell that segment 0 changed in
    // between and keep the digest of segment 1 alone.
    const std::vector<SegmentDigests::Due> due = digests.DueOf({0, 1});
    ASSERT_EQ(due.size(), 2u);
    digests.NoteWrite(100, 1);
    digests.Take(file.path, due);
    EXPECT_EQ(digests.Known(), (std::pair<size_t, size_t>{2, 3}));  // 1 and 2
}

TEST(SegmentDigestsTest, UnreadableFileGivesNoDigests) {
    test::ScratchDir scratch;
    SegmentDigests digests;
    digests.Reset(S);
    digests.Take(scratch.File("missing.bin"), digests.DueOf({0}));
    EXPECT_EQ(digests.Known(), (std::pair<size_t, size_t>{0, 1}));
    std::vector<std::string> all;
    EXPECT_FALSE(digests.All(scratch.File("missing.bin"), &all));
    test::WriteFileText(scratch.Path() / "short.bin", "only a few bytes");
    // The file is shorter than the S bytes given to Reset.
    EXPECT_FALSE(digests.All(scratch.File("short.bin"), &all));
}

}  // namespace
}  // namespace lm
