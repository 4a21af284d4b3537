// Looking texts up: the product name, unknown keys, English fallbacks and
// the state before a language is chosen.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "BuildSettings.h"
#include "system/Platform.h"
#include "localisation/LocalisationCatalog.h"

namespace lm {
namespace {

// A catalog that has not been through Select holds no texts, so even key 0, which is valid later,
// reads "UnKnow". The language name, its code and the product name already have their defaults.
TEST(Lookup, BeforeTheChoiceEverythingIsUnknownOrDefault) {
    LocalisationCatalog catalog;
    EXPECT_EQ(catalog.GetString(0), L"UnKnow");
    EXPECT_EQ(catalog.GetEnglishString(0), L"UnKnow");
    EXPECT_EQ(catalog.LangMetric(0), 0);
    EXPECT_EQ(catalog.LanguageName(), "English");
    EXPECT_EQ(catalog.LanguageCode(), "ENU");
    EXPECT_EQ(catalog.ProductName(), L"Demo");
}

// The three Select calls run on one catalog because their order is the point: an empty name leaves
// the default open to change, the first real name is kept, and a later name is ignored.
TEST(Lookup, ProductNameIsFilledInAndSetOnlyOnce) {
    LocalisationCatalog catalog;
    catalog.Select(L"", 0x0409);  // no name given: "Demo" stays
    EXPECT_EQ(catalog.GetString(9), L"Start Demo");

    catalog.Select(L"Lumetra PC", 0x0409);
    EXPECT_EQ(catalog.GetString(9), L"Start Lumetra PC");
    EXPECT_EQ(catalog.GetString(10), L"Are you sure you want to quit Lumetra PC installation?");

    // The language does change here although the new name is dropped, so the German and the
    // English text both carry the first name.
    catalog.Select(L"Other Name", 0x0407);
    EXPECT_EQ(catalog.GetString(9), L"Lumetra PC starten");
    EXPECT_EQ(catalog.GetEnglishString(9), L"Start Lumetra PC");
}

// The given name contains the placeholder itself. A replacement that searched the inserted name
// again would find it each time and not come to an end.
TEST(Lookup, InsertedNameIsNotScannedAgain) {
    LocalisationCatalog catalog;
    catalog.Select(L"__PRODUCT_NAME__ X", 0x0409);
    EXPECT_EQ(catalog.GetString(9), L"Start __PRODUCT_NAME__ X");
}

TEST(Lookup, KeysOutsideTheTableReadUnknow) {
    LocalisationCatalog catalog;
    catalog.Select(L"Lumetra PC", 0x0407);
    // Valid keys run from 0 to 93, so 94 is the first one past the end. German is chosen, so the
    // English fallback is asked as well and has to give up too.
    for (int key : {94, -1, 1000}) {
        EXPECT_EQ(catalog.GetString(key), L"UnKnow") << key;
        EXPECT_EQ(catalog.GetEnglishString(key), L"UnKnow") << key;
    }
    EXPECT_EQ(catalog.LangMetric(-1), 0);
    EXPECT_EQ(catalog.LangMetric(6), 0);
}

TEST(Lookup, NorwegianGapsReadEnglish) {
    LocalisationCatalog catalog;
    catalog.Select(L"Lumetra PC", 0x0414);
    // Keys 80, 58 and 30 are missing from the Norwegian table, and key 30 shows that the name is
    // filled into a fallback text too.
    EXPECT_EQ(catalog.GetString(80), L"Uninstall failed!");
    EXPECT_EQ(catalog.GetString(58), L"Continue");
    EXPECT_EQ(catalog.GetString(30), L"Are you sure you want to remove Lumetra PC?");
    // The neighbours 79 and 81 do have Norwegian texts, so the fallback has to work key by key.
    EXPECT_NE(catalog.GetString(79), catalog.GetEnglishString(79));
    EXPECT_NE(catalog.GetString(81), catalog.GetEnglishString(81));
}

// The Portuguese table holds keys 43 and 44 twice, first in English and then translated; the
// lookup has to read the later entry.
TEST(Lookup, PortugueseRestartTextsAreTranslated) {
    LocalisationCatalog catalog;
    catalog.Select(L"Lumetra PC", 0x0816);
    EXPECT_EQ(catalog.GetString(44), L"Reiniciar agora");
    EXPECT_EQ(catalog.GetString(43),
              L"Você precisa reiniciar o computador para instalar a nova versão. Tem certeza de que deseja "
              L"continuar?");
}

TEST(Lookup, EnglishTextsKeepTheirGivenWording) {
    LocalisationCatalog catalog;
    catalog.Select(L"Lumetra PC", 0x0409);
    // The host is a build setting, so the expected texts are joined from it and hold for whatever
    // host the build names.
    const std::wstring host = platform::AnsiToWide(LUMETRA_VENDOR_HOST);
    EXPECT_EQ(catalog.GetString(45),
              L"Download failed, please retry or download the offline installer from " + host + L".");
    EXPECT_EQ(catalog.GetString(46),
              L"The Online Installer is out of date, please download the latest version at " + host + L".");
    EXPECT_EQ(catalog.GetString(31), L"Windows XP is not suppoeted anymore.");
    EXPECT_EQ(catalog.GetString(53), L"Installation will start automatically in XXX seconds.");
    EXPECT_EQ(catalog.GetString(89),
              L"To install Lumetra PC, you need to approve and select \"Yes\" on the UAC (User Account "
              L"Control) popup "
              L"dialog. ");
}

// The literals of this file and of the tables pass through the same compiler,
// so the wide text is checked against code points written as numbers: UTF-32
// natively, UTF-16 with MinGW (all of these lie in the BMP: one unit each).
TEST(Lookup, WideTextHasTheRightCodeUnits) {
    struct Case {
        int languageId;
        int key;
        std::vector<uint32_t> units;
    };
    // The French case expects a no-break space (0x00A0) before the exclamation mark, which looks
    // just like a plain blank in the source.
    const Case cases[] = {
        {0x0804, 14, {0x91CD, 0x8BD5}},                                                  // 重试
        {0x0411, 24, {0x30A2, 0x30F3, 0x30A4, 0x30F3, 0x30B9, 0x30C8, 0x30FC, 0x30EB}},  // アンインストール
        {0x0419, 19, {0x0414, 0x0430}},                                                  // Да
        {0x0407, 20, {0x004E, 0x0065, 0x0069, 0x006E}},                                  // Nein
        {0x040C, 79, {0x0044, 0x00E9, 0x0073, 0x0069, 0x006E, 0x0073, 0x0074, 0x0061, 0x006C,
                      0x006C, 0x0061, 0x0074, 0x0069, 0x006F, 0x006E, 0x0020, 0x0072, 0x00E9,
                      0x0075, 0x0073, 0x0073, 0x0069, 0x0065, 0x00A0, 0x0021}},  // Désinstallation réussie !
    };
    for (const Case& c : cases) {
        LocalisationCatalog catalog;
        catalog.Select(L"Lumetra PC", c.languageId);
        std::wstring text = catalog.GetString(c.key);
        std::vector<uint32_t> units;
        // Going through the unsigned type of the same width prevents sign extension: with a signed
        // 16-bit wchar_t, 0x91CD would otherwise widen to 0xFFFF91CD.
        for (wchar_t unit : text)
            units.push_back(static_cast<uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(unit)));
        EXPECT_EQ(units, c.units) << "language " << c.languageId << " key " << c.key;
    }
}

}  // namespace
}  // namespace lm
