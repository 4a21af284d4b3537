// Which language identifier selects which table, log line, name, code and
// layout widths.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ostream>

#include "LogCapture.h"
#include "localisation/LocalisationCatalog.h"

namespace lm {
namespace {

// One identifier with everything its selection must produce.
struct ChoiceCase {
    int languageId;
    const char* logLine;
    const char* name;
    const char* code;
    // Indexed by the argument of LangMetric, 0 to 5.
    std::array<int, 6> metrics;
    const wchar_t* tryAgain;  // key 14 tells the tables apart
};

// Several identifiers may lead to one table: 0x0403 and 0x0C0A both give Spanish, 0x0416 and
// 0x0816 both give Portuguese with code BRA. The log line still tells them apart, since it prints
// the identifier asked for in decimal (0x0403 is 1027) and may use another label. 0x0412 has no
// table of its own and falls back to English, yet logs 1042.
const ChoiceCase kChoices[] = {
    {0x0403,
     "Language is CATALA(XiBanYa), id = 1027",
     "Spanish",
     "ESP",
     {80, 280, 80, 460, 180, 180},
     L"Reintentar"},
    {0x0804,
     "Language is CHS(JianTi), id = 2052",
     "Chinese(Simplified)",
     "CHS",
     {52, 95, 52, 170, 180, 180},
     L"重试"},
    {0x0404,
     "Language is ZH(FanTi), id = 1028",
     "Chinese(Traditional)",
     "CHT",
     {52, 95, 52, 170, 180, 180},
     L"再試一次"},
    {0x0C04,
     "Language is ZH(FanTi), id = 3076",
     "Chinese(Traditional)",
     "CHT",
     {52, 95, 52, 170, 180, 180},
     L"再試一次"},
    {0x0405,
     "Language is CZ(JieKe), id = 1029",
     "Czech",
     "CSY",
     {90, 270, 90, 360, 300, 180},
     L"Zkusit znovu"},
    {0x0407,
     "Language is DE(DeGuo), id = 1031",
     "German",
     "GER",
     {105, 190, 105, 450, 180, 180},
     L"Wiederholen"},
    {0x0C0A,
     "Language is SPANISH(XiBanYa), id = 3082",
     "Spanish",
     "ESP",
     {80, 280, 80, 460, 180, 180},
     L"Reintentar"},
    {0x040C, "Language is FR(FaGuo), id = 1036", "French", "FRA", {85, 220, 90, 420, 300, 180}, L"Réessayer"},
    {0x040E,
     "Language is HU(XiongYaLi), id = 1038",
     "Hungarian",
     "HUN",
     {100, 220, 110, 410, 180, 180},
     L"Újrapróbálás"},
    {0x0410,
     "Language is IT(YiDaLi), id = 1040",
     "Italian",
     "ITA",
     {90, 270, 105, 480, 180, 180},
     L"Riprova"},
    {0x0411, "Language is JP(RiBen), id = 1041", "Japanese", "JPN", {52, 165, 52, 295, 320, 180}, L"再試行"},
    {0x0413, "Language is NL(HeLan), id = 1043", "Dutch", "NLD", {103, 260, 103, 360, 180, 180}, L"Opnieuw"},
    {0x0414,
     "Language is NO(NuoWei), id = 1044",
     "Norwegian",
     "NOR",
     {65, 130, 75, 360, 200, 180},
     L"Prøv igjen"},
    {0x0415,
     "Language is PL(BoLan), id = 1045",
     "Polish",
     "POL",
     {85, 260, 72, 300, 180, 180},
     L"Ponów próbę"},
    {0x0416,
     "Language is PT(PuTaoYa), id = 1046",
     "Portuguese",
     "BRA",
     {75, 230, 85, 470, 180, 180},
     L"Repetir"},
    {0x0816,
     "Language is PT(PuTaoYa), id = 2070",
     "Portuguese",
     "BRA",
     {75, 230, 85, 470, 180, 180},
     L"Repetir"},
    {0x0419,
     "Language is RU(ErLuoSi), id = 1049",
     "Russian",
     "RUS",
     {88, 360, 143, 400, 180, 180},
     L"Повторить"},
    {0x041D,
     "Language is SVE(RuiDian), id = 1053",
     "Swedish",
     "SVE",
     {93, 160, 70, 320, 180, 180},
     L"Försök igen"},
    {0x0409, "Language is EN, id = 1033", "English", "ENU", {75, 165, 55, 320, 240, 180}, L"Try Again"},
    {0x0412, "Language is EN, id = 1042", "English", "ENU", {75, 165, 55, 320, 240, 180}, L"Try Again"},
};

// GoogleTest finds this overload by argument type when it describes a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ChoiceCase& choice, std::ostream* out) {
    *out << "language id " << choice.languageId;
}

class LanguageChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoiceTest, PicksRowTableAndLogLine) {
    const ChoiceCase& want = GetParam();
    // The capture has to exist before Select, which writes the line.
    test::LogCapture log;
    LocalisationCatalog catalog;
    catalog.Select(L"Lumetra PC", want.languageId);

    // Comparing the whole list also rules out additional log lines.
    EXPECT_EQ(log.Take(), std::vector<std::string>{want.logLine});
    EXPECT_EQ(catalog.LanguageName(), want.name);
    EXPECT_EQ(catalog.LanguageCode(), want.code);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(catalog.LangMetric(i), want.metrics[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(catalog.GetString(14), want.tryAgain);
    // The English text stays available whatever language was selected.
    EXPECT_EQ(catalog.GetEnglishString(14), L"Try Again");
}

INSTANTIATE_TEST_SUITE_P(Rows, LanguageChoiceTest, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) {
                             char name[32];
                             // Test names must be unique and made of letters, digits and
                             // underscores. The identifier in four hex digits meets both, as no
                             // two rows share one: 0x0403 becomes Id0403.
                             std::snprintf(name, sizeof(name), "Id%04X", info.param.languageId);
                             return std::string(name);
                         });

// An identifier holds the primary language in its low 10 bits and the sub-language above them.
// 0x0804 splits into language 4 (Chinese) and sub-language 2, which is Simplified. 0x1004 has
// sub-language 4 and 0x0004 has 0, and both give Traditional. 0x0807 also has sub-language 2, but
// its primary language is 7, so it is German.
TEST(LanguageChoice, OnlySubLanguageTwoOfChineseIsSimplified) {
    EXPECT_EQ(LanguageRowFor(0x0804).table, Language::ChineseSimplified);
    EXPECT_EQ(LanguageRowFor(0x1004).table, Language::ChineseTraditional);
    EXPECT_EQ(LanguageRowFor(0x0004).table, Language::ChineseTraditional);
    // Only the low 10 bits name the primary language.
    EXPECT_EQ(LanguageRowFor(0x0807).table, Language::German);
    // Here 0 is looked up like any other number and ends at the English fallback; the system's
    // language is not consulted.
    EXPECT_EQ(LanguageRowFor(0).table, Language::English);
}

}  // namespace
}  // namespace lm
