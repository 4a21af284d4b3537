// The tables themselves: which keys each one holds, and that every
// translation keeps what the program or the user relies on (the product-name
// and countdown placeholders, the vendor host, figures, the trailing blank of
// key 89) and is a translation rather than a leftover English text.
#include <gtest/gtest.h>

#include <cwctype>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "system/Platform.h"
#include "localisation/strings/StringTables.h"

namespace lm {
namespace {

struct Layout {
    Language language;
    size_t entries;
    std::set<int> missing;        // keys the table lacks
    std::set<int> duplicated;     // keys given twice
    std::set<int> sameAsEnglish;  // keys whose translation rightly reads as the English does
};

const Layout kLayouts[] = {
    {Language::English, 94, {}, {}, {}},
    {Language::Spanish, 94, {}, {}, {20}},
    {Language::ChineseSimplified, 94, {}, {}, {}},
    {Language::ChineseTraditional, 94, {}, {}, {}},
    {Language::Czech, 94, {}, {}, {11, 41, 50}},
    {Language::German, 94, {}, {}, {11, 41, 50}},
    {Language::French, 94, {}, {}, {11, 40}},
    {Language::Hungarian, 94, {}, {}, {11, 41, 50}},
    {Language::Italian, 94, {}, {}, {11, 20, 41, 50}},
    {Language::Japanese, 94, {}, {}, {11}},
    {Language::Dutch, 94, {}, {}, {11, 41, 50}},
    {Language::Norwegian, 85, {29, 30, 54, 57, 58, 59, 75, 76, 80}, {}, {9, 11}},
    {Language::Polish, 94, {}, {}, {11, 41, 50}},
    {Language::Portuguese, 96, {}, {43, 44}, {11, 41, 50}},
    {Language::Russian, 94, {}, {}, {}},
    {Language::Swedish, 94, {}, {}, {11, 41, 50}},
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << LanguageTag(layout.language);
}

std::map<int, std::wstring> EnglishTexts() {
    std::map<int, std::wstring> texts;
    for (const StringEntry& entry : StringTable(Language::English))
        texts[entry.key] = entry.Text();
    return texts;
}

size_t Count(const std::wstring& text, const std::wstring& token) {
    size_t count = 0;
    for (size_t at = text.find(token); at != std::wstring::npos; at = text.find(token, at + token.size()))
        ++count;
    return count;
}

// Every run of digits, with "%" appended when a percent sign follows it
// directly or after a (no-break) space, as typography differs by language.
std::multiset<std::wstring> Figures(const std::wstring& text) {
    std::multiset<std::wstring> figures;
    for (size_t i = 0; i < text.size();) {
        if (!std::iswdigit(static_cast<wint_t>(text[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && std::iswdigit(static_cast<wint_t>(text[end])))
            ++end;
        std::wstring figure = text.substr(i, end - i);
        size_t next = end;
        if (next < text.size() && (text[next] == L' ' || text[next] == L'\u00A0' || text[next] == L'\u202F'))
            ++next;
        if (next < text.size() && text[next] == L'%')
            figure += L'%';
        figures.insert(figure);
        i = end;
    }
    return figures;
}

class StringTableTest : public ::testing::TestWithParam<Layout> {};

TEST_P(StringTableTest, HoldsExactlyItsKeys) {
    const Layout& layout = GetParam();
    StringTableView table = StringTable(layout.language);
    EXPECT_EQ(table.size(), layout.entries);

    std::map<int, int> seen;
    for (const StringEntry& entry : table) {
        EXPECT_GE(entry.key, 0);
        EXPECT_LT(entry.key, kStringKeyCount);
        ++seen[entry.key];
    }
    for (int key = 0; key < kStringKeyCount; ++key) {
        int expected = layout.missing.count(key) ? 0 : layout.duplicated.count(key) ? 2 : 1;
        EXPECT_EQ(seen[key], expected) << "key " << key;
    }
}

TEST_P(StringTableTest, TranslationsKeepPlaceholdersAndFigures) {
    const Layout& layout = GetParam();
    const std::map<int, std::wstring> english = EnglishTexts();
    const std::wstring host = platform::AnsiToWide(LUMETRA_VENDOR_HOST);
    for (const StringEntry& entry : StringTable(layout.language)) {
        const std::wstring text = entry.Text();
        const std::wstring& source = english.at(entry.key);
        for (const std::wstring& token : {std::wstring(L"__PRODUCT_NAME__"), std::wstring(L"XXX"), host}) {
            EXPECT_EQ(Count(text, token), Count(source, token))
                << LanguageTag(layout.language) << " key " << entry.key << " token "
                << platform::WideToAnsi(token);
        }
        EXPECT_EQ(Figures(text), Figures(source)) << LanguageTag(layout.language) << " key " << entry.key;
        ASSERT_FALSE(text.empty()) << LanguageTag(layout.language) << " key " << entry.key;
        // Only key 89 ends with a blank (a second sentence follows it in the message), and no text starts
        // with one.
        EXPECT_EQ(text.back() == L' ', entry.key == 89)
            << LanguageTag(layout.language) << " key " << entry.key;
        EXPECT_NE(text.front(), L' ') << LanguageTag(layout.language) << " key " << entry.key;
        // Stored as UTF-8: a byte the decoder could not read would show as a replacement mark.
        EXPECT_EQ(text.find(L'\uFFFD'), std::wstring::npos)
            << LanguageTag(layout.language) << " key " << entry.key;
    }
}

TEST_P(StringTableTest, EveryKeyIsTranslated) {
    const Layout& layout = GetParam();
    if (layout.language == Language::English)
        return;
    const std::map<int, std::wstring> english = EnglishTexts();
    std::map<int, std::wstring> effective;  // as users read it: the later entry of a key wins
    for (const StringEntry& entry : StringTable(layout.language))
        effective[entry.key] = entry.Text();
    for (const auto& [key, text] : effective) {
        EXPECT_EQ(text == english.at(key), layout.sameAsEnglish.count(key) == 1)
            << LanguageTag(layout.language) << " key " << key << ": " << platform::WideToAnsi(text);
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, StringTableTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             std::string name = LanguageTag(info.param.language);
                             for (char& c : name) {
                                 if (c == '-')
                                     c = '_';
                             }
                             return name;
                         });

TEST(StringTables, PortugueseGivesRestartTextsFirstInEnglish) {
    const std::map<int, std::wstring> english = EnglishTexts();
    std::map<int, std::vector<std::wstring>> byKey;
    for (const StringEntry& entry : StringTable(Language::Portuguese))
        byKey[entry.key].push_back(entry.Text());
    for (int key : {43, 44}) {
        ASSERT_EQ(byKey[key].size(), 2u);
        EXPECT_EQ(byKey[key][0], english.at(key));
        EXPECT_NE(byKey[key][1], english.at(key));
    }
}

}  // namespace
}  // namespace lm
