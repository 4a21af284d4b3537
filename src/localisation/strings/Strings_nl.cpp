// Dutch. Formal address ("u"); "verwijderen" for uninstall, as Dutch Windows
// says it; "installatieprogramma" for installer; infinitive buttons. Keys
// 2+3 and 7+8 sit side by side and read as one phrase, hence the lower case
// of keys 3 and 8.
#include "BuildSettings.h"
#include "localisation/strings/StringTables.h"

namespace lm::strings {

namespace {
// Maps keys 0 to 93 to Dutch text with no gap or repeat, so each of the 94 rows sits at the index
// equal to its key. The __PRODUCT_NAME__ marker is inside quotes, where the preprocessor replaces
// nothing, so it stays in the data literally. LUMETRA_VENDOR_HOST stands outside the quotes and
// must expand to a string literal, which then joins its neighbours: "van ", the host and "."
// become one text. The blanks around the macro name matter, because a name glued to a closing
// quote is read as a literal suffix and is not expanded.
constexpr StringEntry kTableNl[] = {
    {0, "Installeren"},
    {1, "Aanpassen"},
    {2, "Akkoord"},
    {3, "met de licentieovereenkomst"},
    {4, "Snelkoppeling op het bureaublad maken"},
    {5, "Snelkoppeling in het menu Start maken"},
    {6, "Automatisch uitvoeren bij het opstarten van het systeem"},
    {7, "Deelnemen"},
    {8, "aan het programma voor betere gebruikservaring"},
    {9, "__PRODUCT_NAME__ starten"},
    {10, "Weet u zeker dat u de installatie van __PRODUCT_NAME__ wilt afsluiten?"},
    {11, "OK"},
    {12, "Annuleren"},
    {13,
     "De installatie kan niet worden voortgezet omdat Pelvora al actief is. Sluit het programma en probeer "
     "het opnieuw, of forceer het afsluiten."},
    {14, "Opnieuw"},
    {15, "Afsluiten forceren"},
    {16, "Pictogram voor Snel starten maken"},
    {17, "Selecteer een map in de onderstaande lijst en klik op OK."},
    {18, "Wat is er nieuw"},
    {19, "Ja"},
    {20, "Nee"},
    {21, "Bezig met installeren..."},
    {22, "Afbreken"},
    {23, "Weet u zeker dat u het programma wilt verwijderen?"},
    {24, "Verwijderen"},
    {25, "Mijn persoonlijke instellingen behouden."},
    {26, "Bezig met verwijderen..."},
    {27, "Verwijderen voltooid! Bedankt voor uw steun!"},
    {28, "Voltooien"},
    {29, "De configuratie verwijderen"},
    {30, "Weet u zeker dat u __PRODUCT_NAME__ wilt verwijderen?"},
    {31, "Windows XP wordt niet meer ondersteund."},
    {32, "Windows Vista wordt niet meer ondersteund."},
    {33, "__PRODUCT_NAME__ ondersteunt uw huidige besturingssysteem niet."},
    {34, "Het installatiepad is ongeldig."},
    {35, "Er is onvoldoende vrije ruimte op het geselecteerde station."},
    {36,
     "Oeps! Deze versie van __PRODUCT_NAME__ werkt alleen op een 64-bits besturingssysteem. Download en "
     "installeer de 32-bits versie."},
    {37, "__PRODUCT_NAME__ werkt momenteel alleen op 64-bits Windows."},
    {38, "Verwijderen"},
    {39, "Toepassing verwijderen"},
    {40, "Toepassing"},
    {41, "Online"},
    {42, "Startpagina"},
    {43,
     "U moet de computer opnieuw opstarten om de nieuwe versie te installeren. Weet u zeker dat u wilt "
     "doorgaan?"},
    {44, "Nu opnieuw opstarten"},
    {45,
     "Downloaden mislukt. Probeer het opnieuw of download het offline installatieprogramma "
     "van " LUMETRA_VENDOR_HOST "."},
    {46,
     "Het online installatieprogramma is verouderd. Download de nieuwste versie "
     "van " LUMETRA_VENDOR_HOST "."},
    {47, "Bezig met downloaden..."},
    {48, "Gegevens controleren, even geduld..."},
    {49, "Downloadgegevens verzamelen..."},
    {50, "__PRODUCT_NAME__ Online"},
    {51, "__PRODUCT_NAME__ verwijderen"},
    {52, "Starten"},
    {53, "De installatie start automatisch over XXX seconden."},
    {54, "Installatiebestand downloaden..."},
    {55, "__PRODUCT_NAME__ starten na de installatie"},
    {56, "officieel"},
    {57, "Nu kopen"},
    {58, "Doorgaan"},
    {59, "Verwijderen"},
    {60, "Meer informatie..."},
    {61, "Wilt u ons laten weten waarom u het programma wilt verwijderen?"},
    {62, "Anders"},
    {63, "De prijs is niet redelijk."},
    {64, "Het kan de discs of videobestanden niet openen."},
    {65, "Het is lastig in gebruik."},
    {66, "Ik wil het programma gewoon verwijderen."},
    {67, "Ik ben niet tevreden over de conversiesnelheid of de videokwaliteit."},
    {68, "De functies voldoen niet aan mijn verwachtingen."},
    {69, "Ik kan de video's niet downloaden."},
    {70, "Ik ben niet tevreden over de downloadsnelheid van video's."},
    {71, "Wij bieden u 30% korting op het Kavrix All-In-One-cadeaupakket met levenslange licentie."},
    {72, "Wij bieden u 30% korting op het Marlowind All-In-One-cadeaupakket met levenslange licentie."},
    {73, "De gebruikershandleiding leidt u stap voor stap door het programma."},
    {74,
     "Wij ondersteunen conversie met hardwareversnelling van NVIDIA/Intel/AMD. Wilt u ons uw "
     "hardwareconfiguratie laten weten?"},
    {75, "Het verwijderprogramma heeft gedetecteerd dat __PRODUCT_NAME__ momenteel actief is."},
    {76,
     "Sluit nu alle exemplaren van het programma en klik op OK om door te gaan of op Annuleren om af te "
     "sluiten."},
    {77, "Het verwijderprogramma heeft gedetecteerd dat __PRODUCT_NAME__ momenteel actief is."},
    {78,
     "Sluit nu alle exemplaren van het programma en klik op OK om door te gaan of op Annuleren om af te "
     "sluiten."},
    {79, "Verwijderen geslaagd!"},
    {80, "Verwijderen mislukt!"},
    {81, "Nog ongeveer XXX seconden"},
    {82, "Bedankt voor het gebruik van __PRODUCT_NAME__."},
    {83, "Meer apps die u misschien leuk vindt"},
    {84, "Download met hoge snelheid 1080p-video's van Netflix, Amazon en meer dan 1000 streamingdiensten."},
    {85, "Speel elke disc, lokale video's en streamingvideo's af. Organiseer uw film- en muziekbibliotheek."},
    {86, "Verbeter de videokwaliteit en verhoog de videoresolutie met AI-technologie."},
    {87, "Complete oplossingen voor het back-uppen, converteren en authoren van DVD/Blu-ray/UHD."},
    {88, "Verbeter de video- en audiokwaliteit en verhoog de videoresolutie met AI-technologie."},
    {89,
     "Als u __PRODUCT_NAME__ wilt installeren, moet u toestemming geven door “Ja” te selecteren in het "
     "dialoogvenster Gebruikersaccountbeheer (UAC). "},
    {90, "__PRODUCT_NAME__ opent en bewaart alleen de installatiebestanden; dit is veilig en betrouwbaar."},
    {91, "Wilt u nu doorgaan met de installatie van __PRODUCT_NAME__?"},
    {92, "Weet u zeker dat u het proces wilt annuleren? In dat geval wordt de installatie gestopt."},
    {93, "__PRODUCT_NAME__ kon niet worden geïnstalleerd. Probeer het opnieuw."},
};
}  // namespace

// Gives code outside this file its access to the Dutch table. Keys 75 and 77 hold the same
// sentence, as do 76 and 78, so new wording under one key leaves its twin as it was, and both
// copies go out. Keys 76 and 78 name OK and Annuleren, the words stored under 11 and 12, while key
// 22 says Afbreken; renaming the text of key 12 calls for the same change in both sentences. Key
// 89 has a space after its final full stop, which keeps text appended to it apart and is lost if
// the row is trimmed.
StringTableView Dutch() {
    // The array goes in under its own name, so its type still carries the row count of 94 and no
    // separate number can fall out of step. It lives for the whole run of the program, which a
    // view needs if it keeps a pointer to the rows. The strings are plain text and not printf
    // formats: "30% korting" in keys 71 and 72 has a single percent sign, which a formatting
    // function would take as the start of a conversion. They have to be passed as data, and
    // markers replaced by searching for the marker text.
    return StringTableView(kTableNl);
}

}  // namespace lm::strings
