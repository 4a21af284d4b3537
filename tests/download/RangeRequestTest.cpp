// What a range transfer asks for and which answers it writes: 64-bit
// positions in the Range header (a file above 4 GiB is asked for by range, not
// fetched whole), and only answers placed where the range starts.
#include <gtest/gtest.h>

#include "download/RangeTransfer.h"

namespace lm {
namespace {

constexpr uint64_t kRangeTestGiB = 1024ull * 1024 * 1024;

TEST(RangeRequestTest, AskedByRangeWithSixtyFourBitPositions) {
    struct Row {
        uint64_t start, end, size;
        const char* text;
    };
    const Row rows[] = {
        {0, 1048575, 12 * 1048576, "0-1048575"},
        {4 * kRangeTestGiB - 1, 4 * kRangeTestGiB + 1048575, 5 * kRangeTestGiB,
         "4294967295-4296015871"},  // across 4 GiB
        {5 * kRangeTestGiB, 6 * kRangeTestGiB - 1, 6 * kRangeTestGiB, "5368709120-6442450943"},
        {0, 100, 50, ""},  // past the file: the whole file is asked for
    };
    for (const Row& row : rows)
        EXPECT_EQ(RangeRequestText(row.start, row.end, row.size), row.text) << row.start;
}

TEST(RangeRequestTest, OnlyAnswersPlacedWhereTheRangeStartsAreWritten) {
    EXPECT_FALSE(AnswerMisplaced(0, 0));  // a whole file for a range from 0
    EXPECT_FALSE(AnswerMisplaced(static_cast<int64_t>(5 * kRangeTestGiB), 5 * kRangeTestGiB));  // its part
    EXPECT_TRUE(
        AnswerMisplaced(0, 5 * kRangeTestGiB));  // a whole file (a range ignored) for a range elsewhere
    EXPECT_TRUE(AnswerMisplaced(-1, 0));         // a part without a Content-Range
    EXPECT_TRUE(AnswerMisplaced(4096, 0));
}

}  // namespace
}  // namespace lm
