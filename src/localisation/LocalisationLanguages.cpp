/*
 * Picks a constant language row for a numeric language identifier. The low ten bits are compared
 * with the entries of a table; Chinese is settled before that search by the bits above them, and
 * English is the answer when nothing matches. The returned references point to constants with
 * static storage, so a caller may keep them for the life of the process.
 */
#include "localisation/LocalisationLanguages.h"

namespace lm {

namespace {

// Drops the regional part, so variants of a language share a row: 0x0407 and 0x0C07 both give
// 0x07, German.
constexpr int kPrimaryMask = 0x3FF;
constexpr int kSubLanguageShift = 10;
constexpr int kChinese = 0x04;
// Compared with the identifier shifted right by ten: 0x0804 gives 2 and selects Simplified, 0x0404
// gives 1 and selects Traditional.
constexpr int kSimplifiedSubLanguage = 2;

// Pairs a row with its search key. The search is linear and the first match wins, so the order of
// rows is free but a repeated `primary` would hide the later row. Several keys may name the same
// table, as 0x03 and 0x0A do with Spanish.
struct PrimaryRow {
    int primary;
    LanguageRow row;
};

// One row per primary language; Chinese has two rows and is picked apart below.
constexpr PrimaryRow kRows[] = {
    {0x03, {"CATALA(XiBanYa)", "Spanish", "ESP", Language::Spanish, {80, 280, 80, 460, 180, 180}}},
    {0x05, {"CZ(JieKe)", "Czech", "CSY", Language::Czech, {90, 270, 90, 360, 300, 180}}},
    {0x07, {"DE(DeGuo)", "German", "GER", Language::German, {105, 190, 105, 450, 180, 180}}},
    {0x0A, {"SPANISH(XiBanYa)", "Spanish", "ESP", Language::Spanish, {80, 280, 80, 460, 180, 180}}},
    {0x0C, {"FR(FaGuo)", "French", "FRA", Language::French, {85, 220, 90, 420, 300, 180}}},
    {0x0E, {"HU(XiongYaLi)", "Hungarian", "HUN", Language::Hungarian, {100, 220, 110, 410, 180, 180}}},
    {0x10, {"IT(YiDaLi)", "Italian", "ITA", Language::Italian, {90, 270, 105, 480, 180, 180}}},
    {0x11, {"JP(RiBen)", "Japanese", "JPN", Language::Japanese, {52, 165, 52, 295, 320, 180}}},
    {0x13, {"NL(HeLan)", "Dutch", "NLD", Language::Dutch, {103, 260, 103, 360, 180, 180}}},
    {0x14, {"NO(NuoWei)", "Norwegian", "NOR", Language::Norwegian, {65, 130, 75, 360, 200, 180}}},
    {0x15, {"PL(BoLan)", "Polish", "POL", Language::Polish, {85, 260, 72, 300, 180, 180}}},
    {0x16, {"PT(PuTaoYa)", "Portuguese", "BRA", Language::Portuguese, {75, 230, 85, 470, 180, 180}}},
    {0x19, {"RU(ErLuoSi)", "Russian", "RUS", Language::Russian, {88, 360, 143, 400, 180, 180}}},
    {0x1D, {"SVE(RuiDian)", "Swedish", "SVE", Language::Swedish, {93, 160, 70, 320, 180, 180}}},
};

// The two Chinese rows stay out of kRows because they share the primary value 0x04, and a search
// by that value alone could reach only the first.
constexpr LanguageRow kChineseSimplified = {
    "CHS(JianTi)", "Chinese(Simplified)", "CHS", Language::ChineseSimplified, {52, 95, 52, 170, 180, 180}};
constexpr LanguageRow kChineseTraditional = {
    "ZH(FanTi)", "Chinese(Traditional)", "CHT", Language::ChineseTraditional, {52, 95, 52, 170, 180, 180}};
// Also the row for English itself: 0x0409 gives 0x09, which kRows does not list, so the search
// runs out and ends here.
constexpr LanguageRow kEnglish = {"EN", "English", "ENU", Language::English, {75, 165, 55, 320, 240, 180}};

}  // namespace

const LanguageRow& LanguageRowFor(int languageId) {
    const int primary = languageId & kPrimaryMask;
    if (primary == kChinese) {
        return (languageId >> kSubLanguageShift) == kSimplifiedSubLanguage ? kChineseSimplified
                                                                           : kChineseTraditional;
    }
    // Must iterate by reference: the function returns a reference into the entry, and a copy made
    // by the loop would be gone after the return.
    for (const PrimaryRow& entry : kRows) {
        if (entry.primary == primary)
            return entry.row;
    }
    return kEnglish;
}

}  // namespace lm
