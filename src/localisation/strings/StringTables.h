// The string tables of the setup window, one file per language
// (Strings_<tag>.cpp). A table is a plain array of {key, text} entries in the
// order they are applied over the English texts: a key a table lacks keeps its
// English text and a key given twice takes its later text. The arrays are
// constant data, so they exist before any static constructor runs.
//
// Texts are kept as UTF-8 (most of them are ASCII, which UTF-16 would double
// in the downloaded program) and widened when a language is chosen.
// "__PRODUCT_NAME__" is filled in at lookup; "XXX" by the caller (countdown).
#pragma once

#include <cstddef>
#include <string>

namespace lm {

// Keys 0 to 93.
constexpr int kStringKeyCount = 94;

struct StringEntry {
    int key;
    const char* text;  // UTF-8

    std::wstring Text() const;  // the text widened for the window
};

// Read-only view of one table, in table order.
class StringTableView {
public:
    constexpr StringTableView() = default;
    template <size_t N>
    constexpr explicit StringTableView(const StringEntry (&entries)[N]) : entries_(entries), count_(N) {}

    constexpr const StringEntry* begin() const { return entries_; }
    constexpr const StringEntry* end() const { return entries_ + count_; }
    constexpr size_t size() const { return count_; }

private:
    const StringEntry* entries_ = nullptr;
    size_t count_ = 0;
};

enum class Language {
    English,
    Spanish,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    German,
    French,
    Hungarian,
    Italian,
    Japanese,
    Dutch,
    Norwegian,
    Polish,
    Portuguese,
    Russian,
    Swedish,
};

constexpr Language kAllLanguages[] = {
    Language::English,
    Language::Spanish,
    Language::ChineseSimplified,
    Language::ChineseTraditional,
    Language::Czech,
    Language::German,
    Language::French,
    Language::Hungarian,
    Language::Italian,
    Language::Japanese,
    Language::Dutch,
    Language::Norwegian,
    Language::Polish,
    Language::Portuguese,
    Language::Russian,
    Language::Swedish,
};

StringTableView StringTable(Language language);

// Short tag of a table ("en", "zh-CN", "pt-BR", ...), used in file names of
// the proof-reading dump and in test output.
const char* LanguageTag(Language language);
// English name of a table, the heading of its proof-reading dump.
const char* LanguageTitle(Language language);

namespace strings {
StringTableView English();
StringTableView Spanish();
StringTableView ChineseSimplified();
StringTableView ChineseTraditional();
StringTableView Czech();
StringTableView German();
StringTableView French();
StringTableView Hungarian();
StringTableView Italian();
StringTableView Japanese();
StringTableView Dutch();
StringTableView Norwegian();
StringTableView Polish();
StringTableView Portuguese();
StringTableView Russian();
StringTableView Swedish();
}  // namespace strings

}  // namespace lm
