// Czech. Formal address ("vy"); "aplikace __PRODUCT_NAME__" where Czech
// grammar needs a declinable noun; "instalátor" for installer; „“ quotes.
// Keys 2+3 and 7+8 sit side by side and read as one phrase, hence the cases.
// Seconds are written "s" so that no plural form depends on the count.
#include "BuildSettings.h"
#include "ui/strings/StringTables.h"

namespace lm::strings {

namespace {
constexpr StringEntry kTableCs[] = {
    {0, L"Instalovat"},
    {1, L"Vlastní"},
    {2, L"Přijímám"},
    {3, L"uživatelskou licenční smlouvu"},
    {4, L"Vytvořit zástupce na ploše"},
    {5, L"Vytvořit zástupce v nabídce Start"},
    {6, L"Spouštět automaticky při startu systému"},
    {7, L"Účast v"},
    {8, L"programu zlepšování uživatelské zkušenosti"},
    {9, L"Spustit aplikaci __PRODUCT_NAME__"},
    {10, L"Opravdu chcete ukončit instalaci aplikace __PRODUCT_NAME__?"},
    {11, L"OK"},
    {12, L"Zrušit"},
    {13,
     L"V instalaci nelze pokračovat, protože aplikace Pelvora je již spuštěna. Zavřete ji a zkuste to znovu, "
     L"nebo vynuťte její ukončení."},
    {14, L"Zkusit znovu"},
    {15, L"Vynutit ukončení"},
    {16, L"Vytvořit ikonu na panelu Snadné spuštění"},
    {17, L"Vyberte složku ze seznamu níže a potom klikněte na tlačítko OK."},
    {18, L"Novinky"},
    {19, L"Ano"},
    {20, L"Ne"},
    {21, L"Instalace..."},
    {22, L"Přerušit"},
    {23, L"Opravdu chcete provést odinstalaci?"},
    {24, L"Odinstalovat"},
    {25, L"Zachovat moje osobní nastavení."},
    {26, L"Odinstalace..."},
    {27, L"Odinstalace byla dokončena! Děkujeme za vaši podporu!"},
    {28, L"Dokončit"},
    {29, L"Odebrat konfiguraci"},
    {30, L"Opravdu chcete odebrat aplikaci __PRODUCT_NAME__?"},
    {31, L"Systém Windows XP již není podporován."},
    {32, L"Systém Windows Vista již není podporován."},
    {33, L"Aplikace __PRODUCT_NAME__ nepodporuje váš současný operační systém."},
    {34, L"Cesta k instalaci je neplatná."},
    {35, L"Na vybrané jednotce není dostatek volného místa."},
    {36,
     L"Jejda! Tato verze aplikace __PRODUCT_NAME__ funguje pouze v 64bitovém operačním systému. Stáhněte si "
     L"a nainstalujte 32bitovou verzi."},
    {37, L"Aplikace __PRODUCT_NAME__ v současnosti funguje pouze v 64bitových systémech Windows."},
    {38, L"Odinstalovat"},
    {39, L"Odinstalovat aplikaci"},
    {40, L"Aplikace"},
    {41, L"Online"},
    {42, L"Domovská stránka"},
    {43, L"K instalaci nové verze je nutné restartovat počítač. Opravdu chcete pokračovat?"},
    {44, L"Restartovat nyní"},
    {45,
     L"Stahování se nezdařilo. Zkuste to znovu, nebo si stáhněte offline instalátor z "
     L"webu " LUMETRA_VENDOR_HOST L"."},
    {46, L"Online instalátor je zastaralý. Stáhněte si nejnovější verzi z webu " LUMETRA_VENDOR_HOST L"."},
    {47, L"Stahování..."},
    {48, L"Kontrola dat, čekejte prosím..."},
    {49, L"Získávání informací o stahování..."},
    {50, L"__PRODUCT_NAME__ Online"},
    {51, L"Odinstalovat aplikaci __PRODUCT_NAME__"},
    {52, L"Spustit"},
    {53, L"Instalace se automaticky spustí za XXX s."},
    {54, L"Stahování instalačního souboru..."},
    {55, L"Po dokončení instalace spustit aplikaci __PRODUCT_NAME__"},
    {56, L"oficiální"},
    {57, L"Koupit nyní"},
    {58, L"Pokračovat"},
    {59, L"Odebrat"},
    {60, L"Další informace..."},
    {61, L"Můžete nám prosím sdělit, proč chcete aplikaci odinstalovat?"},
    {62, L"Jiné"},
    {63, L"Cena není přiměřená."},
    {64, L"Neotevře disky ani videosoubory."},
    {65, L"Špatně se ovládá."},
    {66, L"Chci aplikaci rovnou odinstalovat."},
    {67, L"Rychlost převodu nebo kvalita videa mě neuspokojuje."},
    {68, L"Její funkce neodpovídají mým očekáváním."},
    {69, L"Nedaří se mi stáhnout videa."},
    {70, L"Rychlost stahování videí mě neuspokojuje."},
    {71, L"Nabízíme vám slevu 30\u00A0% na doživotní dárkový balíček Kavrix All-In-One."},
    {72, L"Nabízíme vám slevu 30\u00A0% na doživotní dárkový balíček Marlowind All-In-One."},
    {73, L"Uživatelská příručka vás vším provede krok za krokem."},
    {74,
     L"Podporujeme převod s hardwarovou akcelerací NVIDIA/Intel/AMD. Můžete nám prosím sdělit konfiguraci "
     L"svého hardwaru?"},
    {75, L"Odinstalační program zjistil, že aplikace __PRODUCT_NAME__ je spuštěná."},
    {76,
     L"Zavřete nyní všechny její instance a potom klikněte na tlačítko OK, chcete-li pokračovat, nebo na "
     L"tlačítko Zrušit, chcete-li akci ukončit."},
    {77, L"Odinstalační program zjistil, že aplikace __PRODUCT_NAME__ je spuštěná."},
    {78,
     L"Zavřete nyní všechny její instance a potom klikněte na tlačítko OK, chcete-li pokračovat, nebo na "
     L"tlačítko Zrušit, chcete-li akci ukončit."},
    {79, L"Odinstalace proběhla úspěšně!"},
    {80, L"Odinstalace se nezdařila!"},
    {81, L"Zbývá přibližně XXX s"},
    {82, L"Děkujeme, že používáte aplikaci __PRODUCT_NAME__."},
    {83, L"Další aplikace, které by se vám mohly líbit"},
    {84,
     L"Stahujte vysokou rychlostí videa v rozlišení 1080p ze služeb Netflix, Amazon a více než 1000 dalších "
     L"streamovacích služeb."},
    {85, L"Přehrávejte libovolné disky, místní i streamovaná videa. Uspořádejte si knihovnu filmů a hudby."},
    {86, L"Zlepšete kvalitu videa a zvyšte jeho rozlišení pomocí technologie AI."},
    {87, L"Kompletní řešení pro zálohování, převod a authoring DVD/Blu-ray/UHD."},
    {88, L"Zlepšete kvalitu videa i zvuku a zvyšte rozlišení videa pomocí technologie AI."},
    {89,
     L"Chcete-li nainstalovat aplikaci __PRODUCT_NAME__, musíte v dialogovém okně Řízení uživatelských účtů "
     L"(UAC) udělit souhlas a vybrat možnost „Ano“. "},
    {90,
     L"Aplikace __PRODUCT_NAME__ bude přistupovat jen k instalačním souborům a jen ty bude ukládat. "
     L"Je to zcela bezpečné."},
    {91, L"Chcete nyní pokračovat v instalaci aplikace __PRODUCT_NAME__?"},
    {92, L"Opravdu chcete proces zrušit? Pokud ano, instalace bude zastavena."},
    {93, L"__PRODUCT_NAME__ se nepodařilo nainstalovat. Zkuste to prosím znovu."},
};
}  // namespace

// The way to this table from outside, as the array itself is private to this file; StringTable()
// calls it for Language::Czech. The array is passed without a count, so a row can be added without
// changing a number here. It lives for the whole run, so a view that points into it stays valid
// after the return. Some texts stand under two keys, such as 24 and 38, 75 and 77, or 76 and 78: a
// change of wording in one doesn't reach the other.
StringTableView Czech() {
    return StringTableView(kTableCs);
}

}  // namespace lm::strings
