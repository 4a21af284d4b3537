// Maps a language to its table, tag and title; the tables themselves live one
// per file.
#include "localisation/strings/StringTables.h"

#include <iterator>

#include "system/Strings.h"

namespace lm {

namespace {

// What is known about one language, found by using its enum value as an index.
struct TableInfo {
    Language language;
    const char* tag;
    const char* title;
    // A function pointer rather than a view, because the tables are defined in other source files:
    // a function's address is a constant that kTables can hold at compile time, while the result
    // of calling it is not.
    StringTableView (*entries)();
};

// One row per language, in the order of enum Language.
constexpr TableInfo kTables[] = {
    {Language::English, "en", "English", strings::English},
    {Language::Spanish, "es", "Spanish (also used for Catalan)", strings::Spanish},
    {Language::ChineseSimplified, "zh-CN", "Chinese (Simplified)", strings::ChineseSimplified},
    {Language::ChineseTraditional, "zh-TW", "Chinese (Traditional)", strings::ChineseTraditional},
    {Language::Czech, "cs", "Czech", strings::Czech},
    {Language::German, "de", "German", strings::German},
    {Language::French, "fr", "French", strings::French},
    {Language::Hungarian, "hu", "Hungarian", strings::Hungarian},
    {Language::Italian, "it", "Italian", strings::Italian},
    {Language::Japanese, "ja", "Japanese", strings::Japanese},
    {Language::Dutch, "nl", "Dutch", strings::Dutch},
    {Language::Norwegian, "nb", "Norwegian (Bokmål)", strings::Norwegian},
    {Language::Polish, "pl", "Polish", strings::Polish},
    {Language::Portuguese, "pt-BR", "Portuguese (Brazil)", strings::Portuguese},
    {Language::Russian, "ru", "Russian", strings::Russian},
    {Language::Swedish, "sv", "Swedish", strings::Swedish},
};

// Checks row by row that position, enum value and kAllLanguages agree, then that the lengths
// match, which catches a language added to only one list. If kTables were the longer one, the read
// past the end of kAllLanguages would not be a constant expression and would stop the build as
// well.
constexpr bool InEnumOrder() {
    for (size_t i = 0; i < std::size(kTables); ++i) {
        if (static_cast<size_t>(kTables[i].language) != i || kAllLanguages[i] != kTables[i].language)
            return false;
    }
    return std::size(kTables) == std::size(kAllLanguages);
}
// Info indexes by enum value without comparing `language`, so a misplaced row would silently give
// one language the texts of another.
static_assert(InEnumOrder(), "kTables and kAllLanguages follow enum Language");

// Language::Czech has the value 4 and gets row 4. A value outside the enum gets row 0, English; a
// negative one becomes a huge size_t and fails the same test.
const TableInfo& Info(Language language) {
    const size_t index = static_cast<size_t>(language);
    return index < std::size(kTables) ? kTables[index] : kTables[0];
}

}  // namespace

// Converts anew on each call. The catalog calls it while filling its maps, so lookups work on text
// that is already wide.
std::wstring StringEntry::Text() const {
    return WideFromUtf8(text);
}

// Calls the row's function; for Language::Czech that is strings::Czech, which returns a view of
// the Czech array.
StringTableView StringTable(Language language) {
    return Info(language).entries();
}

const char* LanguageTag(Language language) {
    return Info(language).tag;
}

const char* LanguageTitle(Language language) {
    return Info(language).title;
}

}  // namespace lm
