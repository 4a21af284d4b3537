// Numbers and positional templates without the C++ streams: the same results
// the streams and Boost.Format gave, which the manifests, launch options and
// report texts depend on.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "system/NumberText.h"
#include "system/Strings.h"

namespace lm {
namespace {

// What the streams read: the number and then nothing but white space.
template <typename T>
bool StreamRead(const std::string& text, T* value) {
    std::istringstream in(text);
    in >> *value;
    // A number that ends the text, as in "42", has already set eof, and skipping white space from
    // there can set the fail bit; only a text with something left, as " 42 ", goes through this
    // step.
    if (!in.fail() && !in.eof())
        in >> std::ws;
    // fail() must be read before get(), which sets the fail bit itself at the end of the text. For
    // "12abc" get() returns 'a', so the text is refused.
    return !in.fail() && in.get() == std::char_traits<char>::eof();
}

template <typename T>
void ExpectSameAsStreams(const char* text) {
    T ours{}, theirs{};
    const bool oursRead = ReadNumberText(text, &ours);
    // A failed ASSERT leaves only this helper, so the caller's loop still goes on to the next
    // text.
    ASSERT_EQ(oursRead, StreamRead(text, &theirs)) << '"' << text << '"';
    if (oursRead) {
        EXPECT_EQ(ours, theirs) << '"' << text << '"';
    }
}

TEST(NumberTextTest, ReadsWhatTheStreamsRead) {
    // Each text is read into all three types, so a limit of one is an ordinary value for the next:
    // 2147483648 is one too many for int32_t but fits uint32_t, and 18446744073709551616 is too
    // large even for uint64_t.
    for (const char* text : {"0",
                             "42",
                             " 42 ",
                             "\t-17\n",
                             "+5",
                             "-0",
                             "2147483647",
                             "2147483648",
                             "-2147483648",
                             "-2147483649",
                             "4294967295",
                             "4294967296",
                             "18446744073709551615",
                             "18446744073709551616",
                             "-1",
                             "",
                             " ",
                             "+",
                             "-",
                             "12abc",
                             "1 2",
                             "0x10",
                             "1.5",
                             "007",
                             "99999999999999999999999"}) {
        ExpectSameAsStreams<int32_t>(text);
        ExpectSameAsStreams<uint32_t>(text);
        ExpectSameAsStreams<uint64_t>(text);
    }
    // No results are written down here: for edge cases such as "1e39", above the largest float,
    // the standard library of the build decides what is right.
    for (const char* text :
         {"1.5", " -99999.9 ", "1e3",   "1E-3",  "+.5",    "5.",   ".",     "e5",    "1e", "1e+",
          "inf", "nan",        "0x1p3", "1.5.2", "3.4e38", "1e39", "-1e39", "1e-50", "",   "12abc"}) {
        ExpectSameAsStreams<float>(text);
    }
}

TEST(NumberTextTest, ScanStopsAfterTheNumber) {
    size_t pos = 0;
    int32_t value = 0;
    // Two blanks and two digits are consumed, so the position ends at 4, on the underscore; the
    // failing scan below must leave it at 0.
    ASSERT_TRUE(ScanNumber("  12_rest", &pos, &value));
    EXPECT_EQ(value, 12);
    EXPECT_EQ(pos, 4u);
    pos = 0;
    EXPECT_FALSE(ScanNumber("_12", &pos, &value));
    EXPECT_EQ(pos, 0u);
}

TEST(NumberTextTest, FloatsWrittenAsTheStreamsWriteThem) {
    for (float value : {0.0f, 1.5f, -99999.9f, 0.1f, 1e-7f, 3.4e38f, 123456789.0f}) {
        std::ostringstream out;
        // Nine significant digits are enough to read any float back unchanged, so 0.1f comes out
        // as 0.100000001 while 1.5f stays 1.5.
        out.precision(9);
        out << value;
        EXPECT_EQ(FloatText(value), out.str());
    }
}

TEST(NumberTextTest, TemplatesFillEveryPosition) {
    // Patterns are read from left to right: in "%2%%1%%2%" each double percent closes one position
    // and opens the next, while in "100%% of" it stands for one percent sign. Only two values are
    // passed, so %3% has none.
    struct Case {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"%1% - %2%", "7 - boom"},
        {"%2%%1%%2%", "boom7boom"},
        {"100%% of %1%", "100% of 7"},
        {"%3% %0% %x %", "%3% %0% %x %"},  // no such value, not a position: copied
        {"{\"a\":\"%1%\"}", "{\"a\":\"7\"}"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillTemplate(c.pattern, {"7", "boom"}), c.expected) << c.pattern;
}

TEST(NumberTextTest, SizeTextSwitchesUnitsStrictlyAboveTheBoundary) {
    // 1024 bytes still count as bytes, and one more gives 1025 / 1024, rounded to 1.00KB. In the
    // same way 1048576 stays at 1024.00KB.
    struct Case {
        int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0Byte"},           {1024, "1024Byte"},  {1025, "1.00KB"},
        {1048576, "1024.00KB"}, {1048577, "1.00MB"}, {5 * 1048576 + 524288, "5.50MB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
}

TEST(NumberTextTest, DurationTextDoesNotWrapHoursAndIsEmptyWhenNegative) {
    // 90000 seconds are 25 full hours, shown as 25 and not as 1.
    struct Case {
        int32_t seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {90000, "25:00:00"}, {-1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(DurationText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace lm
