// Swedish. Informal "du", as Swedish software does; imperative buttons
// ("Installera", "Avbryt"); "ladda ned" for download; ”” quotes and "30 %"
// with a no-break space. Keys 2+3 and 7+8 sit side by side and read as one
// phrase, hence the lower-case definite forms of keys 3 and 8.
#include "BuildSettings.h"
#include "localisation/strings/StringTables.h"

namespace lm::strings {

namespace {
constexpr StringEntry kTableSv[] = {
    {0, "Installera"},
    {1, "Anpassa"},
    {2, "Godkänn"},
    {3, "användarlicensavtalet"},
    {4, "Skapa en genväg på skrivbordet"},
    {5, "Skapa en genväg på Start-menyn"},
    {6, "Kör automatiskt vid systemstart"},
    {7, "Delta i"},
    {8, "programmet för bättre användarupplevelse"},
    {9, "Starta __PRODUCT_NAME__"},
    {10, "Vill du verkligen avsluta installationen av __PRODUCT_NAME__?"},
    {11, "OK"},
    {12, "Avbryt"},
    {13,
     "Installationen kan inte fortsätta eftersom Pelvora redan körs. Stäng programmet och försök igen, "
     "eller "
     "tvinga det att avslutas."},
    {14, "Försök igen"},
    {15, "Tvinga avslut"},
    {16, "Skapa en ikon i Snabbstart"},
    {17, "Välj en mapp i listan nedan och klicka sedan på OK."},
    {18, "Nyheter"},
    {19, "Ja"},
    {20, "Nej"},
    {21, "Installerar..."},
    {22, "Avbryt"},
    {23, "Vill du verkligen avinstallera?"},
    {24, "Avinstallera"},
    {25, "Behåll mina personliga inställningar."},
    {26, "Avinstallerar..."},
    {27, "Avinstallationen är klar! Tack för ditt stöd!"},
    {28, "Slutför"},
    {29, "Ta bort konfigurationen"},
    {30, "Vill du verkligen ta bort __PRODUCT_NAME__?"},
    {31, "Windows XP stöds inte längre."},
    {32, "Windows Vista stöds inte längre."},
    {33, "__PRODUCT_NAME__ har inte stöd för ditt nuvarande operativsystem."},
    {34, "Installationssökvägen är ogiltig."},
    {35, "Det finns inte tillräckligt med ledigt utrymme på den valda enheten."},
    {36,
     "Hoppsan! Den här versionen av __PRODUCT_NAME__ fungerar bara på 64-bitars operativsystem. Ladda ned "
     "och installera 32-bitarsversionen."},
    {37, "__PRODUCT_NAME__ fungerar för närvarande bara på 64-bitars Windows."},
    {38, "Avinstallera"},
    {39, "Avinstallera program"},
    {40, "Program"},
    {41, "Online"},
    {42, "Startsida"},
    {43, "Du måste starta om datorn för att installera den nya versionen. Vill du fortsätta?"},
    {44, "Starta om nu"},
    {45,
     "Nedladdningen misslyckades. Försök igen eller ladda ned offlineinstallationsprogrammet "
     "från " LUMETRA_VENDOR_HOST "."},
    {46,
     "Onlineinstallationsprogrammet är inaktuellt. Ladda ned den senaste versionen "
     "från " LUMETRA_VENDOR_HOST "."},
    {47, "Laddar ned..."},
    {48, "Kontrollerar data, vänta..."},
    {49, "Hämtar nedladdningsinformation..."},
    {50, "__PRODUCT_NAME__ Online"},
    {51, "Avinstallera __PRODUCT_NAME__"},
    {52, "Starta"},
    {53, "Installationen startar automatiskt om XXX sekunder."},
    {54, "Laddar ned installationsfilen..."},
    {55, "Starta __PRODUCT_NAME__ när installationen är klar"},
    {56, "officiell"},
    {57, "Köp nu"},
    {58, "Fortsätt"},
    {59, "Ta bort"},
    {60, "Mer information..."},
    {61, "Kan du berätta varför du vill avinstallera programmet?"},
    {62, "Annat"},
    {63, "Priset är inte rimligt."},
    {64, "Det går inte att öppna skivor eller videofiler."},
    {65, "Det är svårt att använda."},
    {66, "Jag vill bara avinstallera programmet."},
    {67, "Jag är inte nöjd med konverteringshastigheten eller videokvaliteten."},
    {68, "Funktionerna motsvarar inte mina förväntningar."},
    {69, "Jag kan inte ladda ned videorna."},
    {70, "Jag är inte nöjd med nedladdningshastigheten för videor."},
    {71, "Här får du 30\u00A0% rabatt på presentpaketet Kavrix All-In-One med livstidslicens."},
    {72, "Här får du 30\u00A0% rabatt på presentpaketet Marlowind All-In-One med livstidslicens."},
    {73, "Användarhandboken guidar dig steg för steg."},
    {74,
     "Vi har stöd för konvertering med maskinvaruacceleration från NVIDIA/Intel/AMD. Kan du berätta vilken "
     "maskinvarukonfiguration du har?"},
    {75, "Avinstallationsprogrammet har upptäckt att __PRODUCT_NAME__ körs."},
    {76,
     "Stäng alla instanser av programmet och klicka sedan på OK för att fortsätta eller på Avbryt för att "
     "avsluta."},
    {77, "Avinstallationsprogrammet har upptäckt att __PRODUCT_NAME__ körs."},
    {78,
     "Stäng alla instanser av programmet och klicka sedan på OK för att fortsätta eller på Avbryt för att "
     "avsluta."},
    {79, "Avinstallationen lyckades!"},
    {80, "Avinstallationen misslyckades!"},
    {81, "Cirka XXX sekunder kvar"},
    {82, "Tack för att du använder __PRODUCT_NAME__."},
    {83, "Fler appar du kanske gillar"},
    {84, "Ladda ned 1080p-videor från Netflix, Amazon och över 1000 streamingtjänster med hög hastighet."},
    {85,
     "Spela upp alla skivor, lokala videor och strömmade videor. Organisera ditt film- och musikbibliotek."},
    {86, "Förbättra videokvaliteten och öka videoupplösningen med AI-teknik."},
    {87, "Kompletta lösningar för säkerhetskopiering, konvertering och authoring av DVD/Blu-ray/UHD."},
    {88, "Förbättra video- och ljudkvaliteten och öka videoupplösningen med AI-teknik."},
    {89,
     "För att installera __PRODUCT_NAME__ måste du godkänna och välja ”Ja” i dialogrutan Kontroll av "
     "användarkonto (UAC). "},
    {90, "__PRODUCT_NAME__ använder och sparar bara installationsfilerna. Det är säkert och tryggt."},
    {91, "Vill du fortsätta installera __PRODUCT_NAME__ nu?"},
    {92, "Vill du verkligen avbryta processen? I så fall stoppas installationen."},
    {93, "__PRODUCT_NAME__ kunde inte installeras. Försök igen."},
};
}  // namespace

// Makes the Swedish table available outside this file while the array itself stays private to it,
// so the rows can be rearranged or the array renamed without touching callers. Some rows depend on
// each other's wording: keys 76 and 78 tell the user to choose OK or Avbryt, the words of keys 11
// and 12, and must follow if those change. Keys 12 and 22 both read "Avbryt" but are separate
// rows, so code that needs to tell the two apart has to compare keys, not the text shown.
StringTableView Swedish() {
    // Wraps the array without a count or an end marker, so the view depends on the array's type
    // for its length and the name must not be turned into a pointer first. The rows are fixed at
    // compile time and exist until the program ends; the call therefore has no table to build and
    // no failure of its own to report. The strings go out as stored, with XXX in keys 53 and 81
    // and the space at the end of key 89 intact. Replacing a marker needs a copy, since the
    // literals cannot be written to.
    return StringTableView(kTableSv);
}

}  // namespace lm::strings
