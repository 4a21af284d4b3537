#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace lm::test {
namespace {

TEST(SplitLinesTest, LinesOfBothEndingsWithEmptyOnesKept) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"\r\n\r\n---\r\n", {"", "", "---"}},  // the log's opening block begins with two empty lines
        {"one\n\ntwo\n", {"one", "", "two"}},
        {"a\rb\n", {"a\rb"}},  // only a CR before the LF belongs to the line end
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << testing::PrintToString(std::string(c.text));
}

}  // namespace
}  // namespace lm::test
