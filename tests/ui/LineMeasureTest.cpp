#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "ui/kit/LineMeasure.h"

namespace lm {
namespace {

// Every character 10 pixels wide, a CJK ideograph 20.
int FixedWidth(const std::wstring& text) {
    int width = 0;
    for (wchar_t c : text)
        width += c >= 0x3000 ? 20 : 10;
    return width;
}

TEST(LineMeasureTest, LineWidthsAtALimit) {
    struct Case {
        const wchar_t* text;
        int limit;
        bool betweenCharacters;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {L"short", 50, false, {50}},                // fits exactly: one line
        {L"aaa bb cccc", 60, false, {60, 40}},      // "aaa bb" then "cccc"
        {L"aaa bb cccc", 40, false, {30, 20, 40}},  // each word alone
        {L"aaaaaaa bb", 40, false, {70, 20}},       // a word wider than the limit keeps its line
        {L"a  b", 20, false, {20, 10}},             // split at single blanks: "a" and "" share "a ", then "b"
        {L"abcdefg", 30, true, {30, 30, 10}},       // character by character
        {L"\u4e00\u4e8c\u4e09\u56db", 50, true, {40, 40}},
        {L"\u4e00\u4e8c\u4e09",
         10,
         true,
         {20, 20, 20}},  // one over-wide character per line, never an empty one
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(MeasureLineWidths(c.text, c.limit, c.betweenCharacters, FixedWidth), c.widths)
            << "case " << i;
    }
}

TEST(LineMeasureTest, ChineseAndJapaneseBreakBetweenCharacters) {
    EXPECT_TRUE(BreaksBetweenCharacters(L"nospace", 0x0409));
    EXPECT_FALSE(BreaksBetweenCharacters(L"two words", 0x0409));
    EXPECT_FALSE(BreaksBetweenCharacters(L"zwei W\u00f6rter", 0x0407));
    for (uint16_t langId : {0x0411, 0x0804, 0x0404, 0x0011, 0x0004})
        EXPECT_TRUE(BreaksBetweenCharacters(L"Lumetra PC \u3092", langId)) << std::hex << langId;
}

}  // namespace
}  // namespace lm
