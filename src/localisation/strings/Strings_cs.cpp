// Czech. Formal address ("vy"); "aplikace __PRODUCT_NAME__" where Czech
// grammar needs a declinable noun; "instalátor" for installer; „“ quotes.
// Keys 2+3 and 7+8 sit side by side and read as one phrase, hence the cases.
// Seconds are written "s" so that no plural form depends on the count.
#include "BuildSettings.h"
#include "localisation/strings/StringTables.h"

namespace lm::strings {

namespace {
constexpr StringEntry kTableCs[] = {
    {0, "Instalovat"},
    {1, "Vlastní"},
    {2, "Přijímám"},
    {3, "uživatelskou licenční smlouvu"},
    {4, "Vytvořit zástupce na ploše"},
    {5, "Vytvořit zástupce v nabídce Start"},
    {6, "Spouštět automaticky při startu systému"},
    {7, "Účast v"},
    {8, "programu zlepšování uživatelské zkušenosti"},
    {9, "Spustit aplikaci __PRODUCT_NAME__"},
    {10, "Opravdu chcete ukončit instalaci aplikace __PRODUCT_NAME__?"},
    {11, "OK"},
    {12, "Zrušit"},
    {13,
     "V instalaci nelze pokračovat, protože aplikace Pelvora je již spuštěna. Zavřete ji a zkuste to znovu, "
     "nebo vynuťte její ukončení."},
    {14, "Zkusit znovu"},
    {15, "Vynutit ukončení"},
    {16, "Vytvořit ikonu na panelu Snadné spuštění"},
    {17, "Vyberte složku ze seznamu níže a potom klikněte na tlačítko OK."},
    {18, "Novinky"},
    {19, "Ano"},
    {20, "Ne"},
    {21, "Instalace..."},
    {22, "Přerušit"},
    {23, "Opravdu chcete provést odinstalaci?"},
    {24, "Odinstalovat"},
    {25, "Zachovat moje osobní nastavení."},
    {26, "Odinstalace..."},
    {27, "Odinstalace byla dokončena! Děkujeme za vaši podporu!"},
    {28, "Dokončit"},
    {29, "Odebrat konfiguraci"},
    {30, "Opravdu chcete odebrat aplikaci __PRODUCT_NAME__?"},
    {31, "Systém Windows XP již není podporován."},
    {32, "Systém Windows Vista již není podporován."},
    {33, "Aplikace __PRODUCT_NAME__ nepodporuje váš současný operační systém."},
    {34, "Cesta k instalaci je neplatná."},
    {35, "Na vybrané jednotce není dostatek volného místa."},
    {36,
     "Jejda! Tato verze aplikace __PRODUCT_NAME__ funguje pouze v 64bitovém operačním systému. Stáhněte si "
     "a nainstalujte 32bitovou verzi."},
    {37, "Aplikace __PRODUCT_NAME__ v současnosti funguje pouze v 64bitových systémech Windows."},
    {38, "Odinstalovat"},
    {39, "Odinstalovat aplikaci"},
    {40, "Aplikace"},
    {41, "Online"},
    {42, "Domovská stránka"},
    {43, "K instalaci nové verze je nutné restartovat počítač. Opravdu chcete pokračovat?"},
    {44, "Restartovat nyní"},
    {45,
     "Stahování se nezdařilo. Zkuste to znovu, nebo si stáhněte offline instalátor z "
     "webu " LUMETRA_VENDOR_HOST "."},
    {46, "Online instalátor je zastaralý. Stáhněte si nejnovější verzi z webu " LUMETRA_VENDOR_HOST "."},
    {47, "Stahování..."},
    {48, "Kontrola dat, čekejte prosím..."},
    {49, "Získávání informací o stahování..."},
    {50, "__PRODUCT_NAME__ Online"},
    {51, "Odinstalovat aplikaci __PRODUCT_NAME__"},
    {52, "Spustit"},
    {53, "Instalace se automaticky spustí za XXX s."},
    {54, "Stahování instalačního souboru..."},
    {55, "Po dokončení instalace spustit aplikaci __PRODUCT_NAME__"},
    {56, "oficiální"},
    {57, "Koupit nyní"},
    {58, "Pokračovat"},
    {59, "Odebrat"},
    {60, "Další informace..."},
    {61, "Můžete nám prosím sdělit, proč chcete aplikaci odinstalovat?"},
    {62, "Jiné"},
    {63, "Cena není přiměřená."},
    {64, "Neotevře disky ani videosoubory."},
    {65, "Špatně se ovládá."},
    {66, "Chci aplikaci rovnou odinstalovat."},
    {67, "Rychlost převodu nebo kvalita videa mě neuspokojuje."},
    {68, "Její funkce neodpovídají mým očekáváním."},
    {69, "Nedaří se mi stáhnout videa."},
    {70, "Rychlost stahování videí mě neuspokojuje."},
    {71, "Nabízíme vám slevu 30\u00A0% na doživotní dárkový balíček Kavrix All-In-One."},
    {72, "Nabízíme vám slevu 30\u00A0% na doživotní dárkový balíček Marlowind All-In-One."},
    {73, "Uživatelská příručka vás vším provede krok za krokem."},
    {74,
     "Podporujeme převod s hardwarovou akcelerací NVIDIA/Intel/AMD. Můžete nám prosím sdělit konfiguraci "
     "svého hardwaru?"},
    {75, "Odinstalační program zjistil, že aplikace __PRODUCT_NAME__ je spuštěná."},
    {76,
     "Zavřete nyní všechny její instance a potom klikněte na tlačítko OK, chcete-li pokračovat, nebo na "
     "tlačítko Zrušit, chcete-li akci ukončit."},
    {77, "Odinstalační program zjistil, že aplikace __PRODUCT_NAME__ je spuštěná."},
    {78,
     "Zavřete nyní všechny její instance a potom klikněte na tlačítko OK, chcete-li pokračovat, nebo na "
     "tlačítko Zrušit, chcete-li akci ukončit."},
    {79, "Odinstalace proběhla úspěšně!"},
    {80, "Odinstalace se nezdařila!"},
    {81, "Zbývá přibližně XXX s"},
    {82, "Děkujeme, že používáte aplikaci __PRODUCT_NAME__."},
    {83, "Další aplikace, které by se vám mohly líbit"},
    {84,
     "Stahujte vysokou rychlostí videa v rozlišení 1080p ze služeb Netflix, Amazon a více než 1000 dalších "
     "streamovacích služeb."},
    {85, "Přehrávejte libovolné disky, místní i streamovaná videa. Uspořádejte si knihovnu filmů a hudby."},
    {86, "Zlepšete kvalitu videa a zvyšte jeho rozlišení pomocí technologie AI."},
    {87, "Kompletní řešení pro zálohování, převod a authoring DVD/Blu-ray/UHD."},
    {88, "Zlepšete kvalitu videa i zvuku a zvyšte rozlišení videa pomocí technologie AI."},
    {89,
     "Chcete-li nainstalovat aplikaci __PRODUCT_NAME__, musíte v dialogovém okně Řízení uživatelských účtů "
     "(UAC) udělit souhlas a vybrat možnost „Ano“. "},
    {90,
     "Aplikace __PRODUCT_NAME__ bude přistupovat jen k instalačním souborům a jen ty bude ukládat. "
     "Je to zcela bezpečné."},
    {91, "Chcete nyní pokračovat v instalaci aplikace __PRODUCT_NAME__?"},
    {92, "Opravdu chcete proces zrušit? Pokud ano, instalace bude zastavena."},
    {93, "__PRODUCT_NAME__ se nepodařilo nainstalovat. Zkuste to prosím znovu."},
};
}  // namespace

// The array is private to this source file, so this function is the way to reach it. The view
// takes its length from the array type, 94 here, so an added entry needs no count changed
// elsewhere; it copies nothing and stays valid because the array has static storage. For
// identifier 0x0405 the primary language is 0x05, whose row names Language::Czech; StringTable
// then calls this function, and Select writes the entries over the English ones in array order.
StringTableView Czech() {
    return StringTableView(kTableCs);
}

}  // namespace lm::strings
