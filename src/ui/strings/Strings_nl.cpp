// Dutch. Formal address ("u"); "verwijderen" for uninstall, as Dutch Windows
// says it; "installatieprogramma" for installer; infinitive buttons. Keys
// 2+3 and 7+8 sit side by side and read as one phrase, hence the lower case
// of keys 3 and 8.
#include "BuildSettings.h"
#include "ui/strings/StringTables.h"

namespace lm::strings {

namespace {
// Provides the Dutch texts for installing, downloading and uninstalling, keyed by number, and
// exposes them through one function. The data flows one way: literals are fixed at compile time in
// the array, Dutch() returns a view of it, and a reader picks a row by key. The file keeps no
// mutable state and depends on no call order. Placeholders are passed on unfilled, so the product
// name and the seconds still have to be put in before a text is shown.
constexpr StringEntry kTableNl[] = {
    {0, L"Installeren"},
    {1, L"Aanpassen"},
    {2, L"Akkoord"},
    {3, L"met de licentieovereenkomst"},
    {4, L"Snelkoppeling op het bureaublad maken"},
    {5, L"Snelkoppeling in het menu Start maken"},
    {6, L"Automatisch uitvoeren bij het opstarten van het systeem"},
    {7, L"Deelnemen"},
    {8, L"aan het programma voor betere gebruikservaring"},
    {9, L"__PRODUCT_NAME__ starten"},
    {10, L"Weet u zeker dat u de installatie van __PRODUCT_NAME__ wilt afsluiten?"},
    {11, L"OK"},
    {12, L"Annuleren"},
    {13,
     L"De installatie kan niet worden voortgezet omdat Pelvora al actief is. Sluit het programma en probeer "
     L"het opnieuw, of forceer het afsluiten."},
    {14, L"Opnieuw"},
    {15, L"Afsluiten forceren"},
    {16, L"Pictogram voor Snel starten maken"},
    {17, L"Selecteer een map in de onderstaande lijst en klik op OK."},
    {18, L"Wat is er nieuw"},
    {19, L"Ja"},
    {20, L"Nee"},
    {21, L"Bezig met installeren..."},
    {22, L"Afbreken"},
    {23, L"Weet u zeker dat u het programma wilt verwijderen?"},
    {24, L"Verwijderen"},
    {25, L"Mijn persoonlijke instellingen behouden."},
    {26, L"Bezig met verwijderen..."},
    {27, L"Verwijderen voltooid! Bedankt voor uw steun!"},
    {28, L"Voltooien"},
    {29, L"De configuratie verwijderen"},
    {30, L"Weet u zeker dat u __PRODUCT_NAME__ wilt verwijderen?"},
    {31, L"Windows XP wordt niet meer ondersteund."},
    {32, L"Windows Vista wordt niet meer ondersteund."},
    {33, L"__PRODUCT_NAME__ ondersteunt uw huidige besturingssysteem niet."},
    {34, L"Het installatiepad is ongeldig."},
    {35, L"Er is onvoldoende vrije ruimte op het geselecteerde station."},
    {36,
     L"Oeps! Deze versie van __PRODUCT_NAME__ werkt alleen op een 64-bits besturingssysteem. Download en "
     L"installeer de 32-bits versie."},
    {37, L"__PRODUCT_NAME__ werkt momenteel alleen op 64-bits Windows."},
    {38, L"Verwijderen"},
    {39, L"Toepassing verwijderen"},
    {40, L"Toepassing"},
    {41, L"Online"},
    {42, L"Startpagina"},
    {43,
     L"U moet de computer opnieuw opstarten om de nieuwe versie te installeren. Weet u zeker dat u wilt "
     L"doorgaan?"},
    {44, L"Nu opnieuw opstarten"},
    {45,
     L"Downloaden mislukt. Probeer het opnieuw of download het offline installatieprogramma "
     L"van " LUMETRA_VENDOR_HOST L"."},
    {46,
     L"Het online installatieprogramma is verouderd. Download de nieuwste versie "
     L"van " LUMETRA_VENDOR_HOST L"."},
    {47, L"Bezig met downloaden..."},
    {48, L"Gegevens controleren, even geduld..."},
    {49, L"Downloadgegevens verzamelen..."},
    {50, L"__PRODUCT_NAME__ Online"},
    {51, L"__PRODUCT_NAME__ verwijderen"},
    {52, L"Starten"},
    {53, L"De installatie start automatisch over XXX seconden."},
    {54, L"Installatiebestand downloaden..."},
    {55, L"__PRODUCT_NAME__ starten na de installatie"},
    {56, L"officieel"},
    {57, L"Nu kopen"},
    {58, L"Doorgaan"},
    {59, L"Verwijderen"},
    {60, L"Meer informatie..."},
    {61, L"Wilt u ons laten weten waarom u het programma wilt verwijderen?"},
    {62, L"Anders"},
    {63, L"De prijs is niet redelijk."},
    {64, L"Het kan de discs of videobestanden niet openen."},
    {65, L"Het is lastig in gebruik."},
    {66, L"Ik wil het programma gewoon verwijderen."},
    {67, L"Ik ben niet tevreden over de conversiesnelheid of de videokwaliteit."},
    {68, L"De functies voldoen niet aan mijn verwachtingen."},
    {69, L"Ik kan de video's niet downloaden."},
    {70, L"Ik ben niet tevreden over de downloadsnelheid van video's."},
    {71, L"Wij bieden u 30% korting op het Kavrix All-In-One-cadeaupakket met levenslange licentie."},
    {72, L"Wij bieden u 30% korting op het Marlowind All-In-One-cadeaupakket met levenslange licentie."},
    {73, L"De gebruikershandleiding leidt u stap voor stap door het programma."},
    {74,
     L"Wij ondersteunen conversie met hardwareversnelling van NVIDIA/Intel/AMD. Wilt u ons uw "
     L"hardwareconfiguratie laten weten?"},
    {75, L"Het verwijderprogramma heeft gedetecteerd dat __PRODUCT_NAME__ momenteel actief is."},
    {76,
     L"Sluit nu alle exemplaren van het programma en klik op OK om door te gaan of op Annuleren om af te "
     L"sluiten."},
    {77, L"Het verwijderprogramma heeft gedetecteerd dat __PRODUCT_NAME__ momenteel actief is."},
    {78,
     L"Sluit nu alle exemplaren van het programma en klik op OK om door te gaan of op Annuleren om af te "
     L"sluiten."},
    {79, L"Verwijderen geslaagd!"},
    {80, L"Verwijderen mislukt!"},
    {81, L"Nog ongeveer XXX seconden"},
    {82, L"Bedankt voor het gebruik van __PRODUCT_NAME__."},
    {83, L"Meer apps die u misschien leuk vindt"},
    {84, L"Download met hoge snelheid 1080p-video's van Netflix, Amazon en meer dan 1000 streamingdiensten."},
    {85,
     L"Speel elke disc, lokale video's en streamingvideo's af. Organiseer uw film- en muziekbibliotheek."},
    {86, L"Verbeter de videokwaliteit en verhoog de videoresolutie met AI-technologie."},
    {87, L"Complete oplossingen voor het back-uppen, converteren en authoren van DVD/Blu-ray/UHD."},
    {88, L"Verbeter de video- en audiokwaliteit en verhoog de videoresolutie met AI-technologie."},
    {89,
     L"Als u __PRODUCT_NAME__ wilt installeren, moet u toestemming geven door “Ja” te selecteren in het "
     L"dialoogvenster Gebruikersaccountbeheer (UAC). "},
    {90, L"__PRODUCT_NAME__ opent en bewaart alleen de installatiebestanden; dit is veilig en betrouwbaar."},
    {91, L"Wilt u nu doorgaan met de installatie van __PRODUCT_NAME__?"},
    {92, L"Weet u zeker dat u het proces wilt annuleren? In dat geval wordt de installatie gestopt."},
    {93, L"__PRODUCT_NAME__ kon niet worden geïnstalleerd. Probeer het opnieuw."},
};
}  // namespace

// Has external linkage while kTableNl does not, which makes this the table's only way out of the
// file. It takes no argument and reads only constant data, so calls from several threads need no
// lock and describe the same rows each time. Choosing Dutch over another language is left to the
// caller.
StringTableView Dutch() {
    // Builds the view anew on each call, which is why there is no cached object whose
    // initialisation order could matter. Pass the array itself: stored in a plain pointer first,
    // it would lose its length of 94, and no closing entry marks the end of the rows.
    return StringTableView(kTableNl);
}

}  // namespace lm::strings
