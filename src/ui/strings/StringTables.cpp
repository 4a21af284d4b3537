// Maps a language to its table; the tables themselves live one per file.
#include "ui/strings/StringTables.h"

namespace lm {

// Each case calls the function that the language's own file defines, so a new language needs its
// enumerator, its table function and a case both here and in LanguageTag(). The switch has no
// default, which lets a compiler warn when an enumerator has no case.
StringTableView StringTable(Language language) {
    switch (language) {
        case Language::English:
            return strings::English();
        case Language::Spanish:
            return strings::Spanish();
        case Language::ChineseSimplified:
            return strings::ChineseSimplified();
        case Language::ChineseTraditional:
            return strings::ChineseTraditional();
        case Language::Czech:
            return strings::Czech();
        case Language::German:
            return strings::German();
        case Language::French:
            return strings::French();
        case Language::Hungarian:
            return strings::Hungarian();
        case Language::Italian:
            return strings::Italian();
        case Language::Japanese:
            return strings::Japanese();
        case Language::Dutch:
            return strings::Dutch();
        case Language::Norwegian:
            return strings::Norwegian();
        case Language::Polish:
            return strings::Polish();
        case Language::Portuguese:
            return strings::Portuguese();
        case Language::Russian:
            return strings::Russian();
        case Language::Swedish:
            return strings::Swedish();
    }
    // Reached only by a value outside the cases, such as a number cast to Language; it gets the
    // English table.
    return strings::English();
}

// Gives the language as a standard language tag. Some tags name a region as well: Chinese is told
// apart by zh-CN for simplified and zh-TW for traditional, and Portuguese is the Brazilian kind.
// Norwegian is nb, the Bokmål form. The results are string literals, valid for the whole run and
// not to be freed.
const char* LanguageTag(Language language) {
    switch (language) {
        case Language::English:
            return "en";
        case Language::Spanish:
            return "es";
        case Language::ChineseSimplified:
            return "zh-CN";
        case Language::ChineseTraditional:
            return "zh-TW";
        case Language::Czech:
            return "cs";
        case Language::German:
            return "de";
        case Language::French:
            return "fr";
        case Language::Hungarian:
            return "hu";
        case Language::Italian:
            return "it";
        case Language::Japanese:
            return "ja";
        case Language::Dutch:
            return "nl";
        case Language::Norwegian:
            return "nb";
        case Language::Polish:
            return "pl";
        case Language::Portuguese:
            return "pt-BR";
        case Language::Russian:
            return "ru";
        case Language::Swedish:
            return "sv";
    }
    // Matches the fallback of StringTable(), so text and tag still agree for an unlisted value.
    return "en";
}

}  // namespace lm
