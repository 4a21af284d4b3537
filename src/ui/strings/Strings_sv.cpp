// Swedish. Informal "du", as Swedish software does; imperative buttons
// ("Installera", "Avbryt"); "ladda ned" for download; ”” quotes and "30 %"
// with a no-break space. Keys 2+3 and 7+8 sit side by side and read as one
// phrase, hence the lower-case definite forms of keys 3 and 8.
#include "BuildSettings.h"
#include "ui/strings/StringTables.h"

namespace lm::strings {

namespace {
// Provides the Swedish texts shown while the product is installed, downloaded or removed, stored
// as constant numbered entries and reached through Swedish(). The function returns a view, and a
// text is then picked by its number, so the numbers have to stay fixed while the wording may
// change. Product name and seconds are still placeholders at that point. Nothing here is written
// to at run time, so the view can be requested at any moment and as often as needed.
constexpr StringEntry kTableSv[] = {
    {0, L"Installera"},
    {1, L"Anpassa"},
    {2, L"Godkänn"},
    {3, L"användarlicensavtalet"},
    {4, L"Skapa en genväg på skrivbordet"},
    {5, L"Skapa en genväg på Start-menyn"},
    {6, L"Kör automatiskt vid systemstart"},
    {7, L"Delta i"},
    {8, L"programmet för bättre användarupplevelse"},
    {9, L"Starta __PRODUCT_NAME__"},
    {10, L"Vill du verkligen avsluta installationen av __PRODUCT_NAME__?"},
    {11, L"OK"},
    {12, L"Avbryt"},
    {13,
     L"Installationen kan inte fortsätta eftersom Pelvora redan körs. Stäng programmet och försök igen, "
     L"eller "
     L"tvinga det att avslutas."},
    {14, L"Försök igen"},
    {15, L"Tvinga avslut"},
    {16, L"Skapa en ikon i Snabbstart"},
    {17, L"Välj en mapp i listan nedan och klicka sedan på OK."},
    {18, L"Nyheter"},
    {19, L"Ja"},
    {20, L"Nej"},
    {21, L"Installerar..."},
    {22, L"Avbryt"},
    {23, L"Vill du verkligen avinstallera?"},
    {24, L"Avinstallera"},
    {25, L"Behåll mina personliga inställningar."},
    {26, L"Avinstallerar..."},
    {27, L"Avinstallationen är klar! Tack för ditt stöd!"},
    {28, L"Slutför"},
    {29, L"Ta bort konfigurationen"},
    {30, L"Vill du verkligen ta bort __PRODUCT_NAME__?"},
    {31, L"Windows XP stöds inte längre."},
    {32, L"Windows Vista stöds inte längre."},
    {33, L"__PRODUCT_NAME__ har inte stöd för ditt nuvarande operativsystem."},
    {34, L"Installationssökvägen är ogiltig."},
    {35, L"Det finns inte tillräckligt med ledigt utrymme på den valda enheten."},
    {36,
     L"Hoppsan! Den här versionen av __PRODUCT_NAME__ fungerar bara på 64-bitars operativsystem. Ladda ned "
     L"och installera 32-bitarsversionen."},
    {37, L"__PRODUCT_NAME__ fungerar för närvarande bara på 64-bitars Windows."},
    {38, L"Avinstallera"},
    {39, L"Avinstallera program"},
    {40, L"Program"},
    {41, L"Online"},
    {42, L"Startsida"},
    {43, L"Du måste starta om datorn för att installera den nya versionen. Vill du fortsätta?"},
    {44, L"Starta om nu"},
    {45,
     L"Nedladdningen misslyckades. Försök igen eller ladda ned offlineinstallationsprogrammet "
     L"från " LUMETRA_VENDOR_HOST L"."},
    {46,
     L"Onlineinstallationsprogrammet är inaktuellt. Ladda ned den senaste versionen "
     L"från " LUMETRA_VENDOR_HOST L"."},
    {47, L"Laddar ned..."},
    {48, L"Kontrollerar data, vänta..."},
    {49, L"Hämtar nedladdningsinformation..."},
    {50, L"__PRODUCT_NAME__ Online"},
    {51, L"Avinstallera __PRODUCT_NAME__"},
    {52, L"Starta"},
    {53, L"Installationen startar automatiskt om XXX sekunder."},
    {54, L"Laddar ned installationsfilen..."},
    {55, L"Starta __PRODUCT_NAME__ när installationen är klar"},
    {56, L"officiell"},
    {57, L"Köp nu"},
    {58, L"Fortsätt"},
    {59, L"Ta bort"},
    {60, L"Mer information..."},
    {61, L"Kan du berätta varför du vill avinstallera programmet?"},
    {62, L"Annat"},
    {63, L"Priset är inte rimligt."},
    {64, L"Det går inte att öppna skivor eller videofiler."},
    {65, L"Det är svårt att använda."},
    {66, L"Jag vill bara avinstallera programmet."},
    {67, L"Jag är inte nöjd med konverteringshastigheten eller videokvaliteten."},
    {68, L"Funktionerna motsvarar inte mina förväntningar."},
    {69, L"Jag kan inte ladda ned videorna."},
    {70, L"Jag är inte nöjd med nedladdningshastigheten för videor."},
    {71, L"Här får du 30\u00A0% rabatt på presentpaketet Kavrix All-In-One med livstidslicens."},
    {72, L"Här får du 30\u00A0% rabatt på presentpaketet Marlowind All-In-One med livstidslicens."},
    {73, L"Användarhandboken guidar dig steg för steg."},
    {74,
     L"Vi har stöd för konvertering med maskinvaruacceleration från NVIDIA/Intel/AMD. Kan du berätta vilken "
     L"maskinvarukonfiguration du har?"},
    {75, L"Avinstallationsprogrammet har upptäckt att __PRODUCT_NAME__ körs."},
    {76,
     L"Stäng alla instanser av programmet och klicka sedan på OK för att fortsätta eller på Avbryt för att "
     L"avsluta."},
    {77, L"Avinstallationsprogrammet har upptäckt att __PRODUCT_NAME__ körs."},
    {78,
     L"Stäng alla instanser av programmet och klicka sedan på OK för att fortsätta eller på Avbryt för att "
     L"avsluta."},
    {79, L"Avinstallationen lyckades!"},
    {80, L"Avinstallationen misslyckades!"},
    {81, L"Cirka XXX sekunder kvar"},
    {82, L"Tack för att du använder __PRODUCT_NAME__."},
    {83, L"Fler appar du kanske gillar"},
    {84, L"Ladda ned 1080p-videor från Netflix, Amazon och över 1000 streamingtjänster med hög hastighet."},
    {85,
     L"Spela upp alla skivor, lokala videor och strömmade videor. Organisera ditt film- och musikbibliotek."},
    {86, L"Förbättra videokvaliteten och öka videoupplösningen med AI-teknik."},
    {87, L"Kompletta lösningar för säkerhetskopiering, konvertering och authoring av DVD/Blu-ray/UHD."},
    {88, L"Förbättra video- och ljudkvaliteten och öka videoupplösningen med AI-teknik."},
    {89,
     L"För att installera __PRODUCT_NAME__ måste du godkänna och välja ”Ja” i dialogrutan Kontroll av "
     L"användarkonto (UAC). "},
    {90, L"__PRODUCT_NAME__ använder och sparar bara installationsfilerna. Det är säkert och tryggt."},
    {91, L"Vill du fortsätta installera __PRODUCT_NAME__ nu?"},
    {92, L"Vill du verkligen avbryta processen? I så fall stoppas installationen."},
    {93, L"__PRODUCT_NAME__ kunde inte installeras. Försök igen."},
};
}  // namespace

// The table's name has internal linkage, so this function is the link between it and other
// translation units. It has no parameters and no failure path: the result covers the 94 Swedish
// rows on every call. Filling in __PRODUCT_NAME__ and XXX is left to the receiver, which needs its
// own buffer because the literals are read-only.
StringTableView Swedish() {
    // Returns the view by value, while the rows it is built from stay in static storage, so
    // nothing has to be released. As no length is given, the array must be passed under its own
    // name, where its size is still part of its type.
    return StringTableView(kTableSv);
}

}  // namespace lm::strings
