/*
 * Checks the platform wrappers (text conversion, INI lookups, file and folder calls, the tick
 * counter) and the string helpers against literal inputs and results. The tests that touch the
 * disk each work in a ScratchDir of their own, and no test relies on what another one left behind.
 * Much of the string half is about edge cases: an empty pattern, empty parts and malformed UTF-8.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "system/Platform.h"
#include "system/Strings.h"

namespace lm {
namespace {

TEST(PlatformTest, NarrowWideRoundTrip) {
    EXPECT_EQ(platform::AnsiToWide("Lumetra PC"), L"Lumetra PC");
    EXPECT_EQ(platform::WideToAnsi(L"install.log"), "install.log");
    EXPECT_EQ(platform::ToLower(L"Lumetra_SETUP_2024"), L"lumetra_setup_2024");
}

TEST(PlatformTest, ProfileIntReadsSectionAndKey) {
    test::ScratchDir dir;
    // The same key stands in [other] with 7, so a lookup that ignored sections would return 7
    // instead of 1. Line ends are mixed, and one key has spaces around its equals sign.
    test::WriteFileText(dir.Path() / "cfg.ini",
                        "[other]\nsetup_test_mode=7\n[root]\r\nsetup_test_mode=1\r\n"
                        "show_info_view = 2\r\nbad=abc\r\n");
    std::wstring file = dir.File("cfg.ini");
    EXPECT_EQ(platform::ReadProfileInt(file, L"root", L"setup_test_mode", 0), 1);
    EXPECT_EQ(platform::ReadProfileInt(file, L"root", L"show_info_view", 0), 2);
    // The default stands in for a missing key, not for bad text: "abc" gives 0 although 5 was
    // offered, while "missing" gives 5.
    EXPECT_EQ(platform::ReadProfileInt(file, L"root", L"bad", 5), 0);
    EXPECT_EQ(platform::ReadProfileInt(file, L"root", L"missing", 5), 5);
    EXPECT_EQ(platform::ReadProfileInt(dir.File("nothere.ini"), L"root", L"setup_test_mode", 9), 9);
}

TEST(PlatformTest, FilesAndFolders) {
    test::ScratchDir dir;
    std::wstring sub = dir.WPath() + platform::kPathSep + L"a";
    EXPECT_TRUE(platform::MakeDirectory(sub));
    EXPECT_TRUE(platform::MakeDirectory(sub));  // existing is fine
    EXPECT_TRUE(platform::IsDirectory(sub));
    std::wstring file = sub + platform::kPathSep + L"f.txt";
    FILE* out = platform::OpenFile(file, "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("x", out);
    std::fclose(out);
    EXPECT_TRUE(platform::PathExists(file));
    EXPECT_FALSE(platform::IsDirectory(file));
    EXPECT_TRUE(platform::RemoveFile(file));
    EXPECT_FALSE(platform::PathExists(file));
}

TEST(PlatformTest, TickCountAdvances) {
    uint32_t first = platform::TickCount();
    uint32_t second = platform::TickCount();
    // Unsigned subtraction stays right when the counter wraps between the calls: from 0xFFFFFFFF
    // to 4 is 5. Two equal readings pass as well.
    EXPECT_LT(static_cast<uint32_t>(second - first), 1000u);
}

TEST(StringsTest, ReplaceAllContinuesAfterTheReplacement) {
    // The replacement contains the pattern, so a search resuming inside the inserted text would
    // find X again without end.
    EXPECT_EQ(ReplaceAll(std::string("aXbXc"), "X", "XX"), "aXXbXXc");
    EXPECT_EQ(ReplaceAll(std::wstring(L"Start __PRODUCT_NAME__"), L"__PRODUCT_NAME__", L"Lumetra PC"),
              L"Start Lumetra PC");
    // An empty pattern would match at every position; the text comes back unchanged.
    EXPECT_EQ(ReplaceAll(std::string("abc"), "", "x"), "abc");
    EXPECT_EQ(StrFormat("%s-%lld-%02X", "a", 1234567890123LL, 10), "a-1234567890123-0A");
}

TEST(StringsTest, SplitStringKeepsEmptyParts) {
    using Parts = std::vector<std::string>;
    // Three separators make four parts, the last one empty. By the same rule an empty text is one
    // empty part, not zero parts.
    EXPECT_EQ(SplitString("a,,b,", ','), (Parts{"a", "", "b", ""}));
    EXPECT_EQ(SplitString("", ','), (Parts{""}));
    EXPECT_EQ(SplitString("00-1a", ':'), (Parts{"00-1a"}));
}

TEST(StringsTest, WideFromUtf8DecodesAndMarksBadBytes) {
    struct Case {
        const char* utf8;
        const wchar_t* wide;
    };
    // In the malformed rows each undecodable byte yields its own U+FFFD, so the three bytes ED A0
    // 80 give three marks. The literal with \x80 is split because a hex escape would otherwise
    // take the following "b" as another digit.
    const Case cases[] = {
        {"", L""},
        {"Install", L"Install"},
        {"\xD0\xA3\xD1\x81\xD1\x82", L"\u0423\u0441\u0442"},  // Cyrillic, two bytes each
        {"\xE5\xAE\x89\xE8\xA3\x85", L"\u5B89\u88C5"},        // CJK, three bytes each
        {"\xC2\xA0%", L"\u00A0%"},                            // no-break space
        {"\xF0\x9F\x98\x80", L"\U0001F600"},                  // beyond the BMP: a surrogate pair in UTF-16
        {"a\x80"
         "b",
         L"a\uFFFD"
         L"b"},                                   // a lone continuation byte
        {"\xC0\xAF", L"\uFFFD\uFFFD"},            // overlong '/'
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"\xE5\xAE", L"\uFFFD\uFFFD"},            // cut short at the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(WideFromUtf8(c.utf8), std::wstring(c.wide)) << c.utf8;
}

}  // namespace
}  // namespace lm
