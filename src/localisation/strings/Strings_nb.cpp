// Norwegian (Bokmål). Informal "du"; imperative buttons ("Installer",
// "Avbryt"); "installasjonsprogram" for installer, "KI" for AI; «» quotes
// and "30 %" with a no-break space. The table has 84 entries: keys 29, 30,
// 54, 57, 58, 59, 75, 76 and 80 are absent and read in English. Keys 2+3
// and 7+8 sit side by side and read as one phrase, hence the lower case.
#include "BuildSettings.h"
#include "localisation/strings/StringTables.h"

namespace lm::strings {

namespace {
// Pairs numeric keys with the Norwegian text that Norwegian() hands out as a view. Keys rise from
// 0 to 93 with nine left out, so 94 − 9 = 85 rows remain, and a row's position stops matching its
// key after 28: key 31 sits at index 29, key 55 at 52, key 60 at 54 and key 93 at 84. A lookup
// therefore has to compare the stored key and cannot use it as an index. Adjacent literals join
// into one string, so a wrapped row needs its space inside the quotes, as in "eller " before
// "tving".
constexpr StringEntry kTableNb[] = {
    {0, "Installer"},
    {1, "Tilpass"},
    {2, "Godta"},
    {3, "lisensavtalen"},
    {4, "Opprett snarvei på skrivebordet"},
    {5, "Opprett snarvei på Start-menyen"},
    {6, "Kjør automatisk ved oppstart av systemet"},
    {7, "Delta i"},
    {8, "programmet for forbedring av brukeropplevelsen"},
    {9, "Start __PRODUCT_NAME__"},
    {10, "Er du sikker på at du vil avslutte installasjonen av __PRODUCT_NAME__?"},
    {11, "OK"},
    {12, "Avbryt"},
    {13,
     "Installasjonen kan ikke fortsette fordi Pelvora allerede kjører. Lukk programmet og prøv igjen, eller "
     "tving det til å avslutte."},
    {14, "Prøv igjen"},
    {15, "Tving avslutning"},
    {16, "Opprett et ikon for Hurtigstart"},
    {17, "Velg en mappe fra listen nedenfor, og klikk deretter OK."},
    {18, "Nyheter"},
    {19, "Ja"},
    {20, "Nei"},
    {21, "Installerer..."},
    {22, "Avbryt"},
    {23, "Er du sikker på at du vil avinstallere?"},
    {24, "Avinstaller"},
    {25, "Behold mine personlige innstillinger."},
    {26, "Avinstallerer..."},
    {27, "Avinstallasjonen er fullført! Takk for støtten!"},
    {28, "Fullfør"},
    {31, "Windows XP støttes ikke lenger."},
    {32, "Windows Vista støttes ikke lenger."},
    {33, "__PRODUCT_NAME__ støtter ikke operativsystemet du bruker."},
    {34, "Installasjonsbanen er ugyldig."},
    {35, "Det er ikke nok ledig plass på den valgte stasjonen."},
    {36,
     "Oi! Denne versjonen av __PRODUCT_NAME__ fungerer bare på 64-biters operativsystemer. Last ned og "
     "installer versjonen for 32-biters systemer."},
    {37, "__PRODUCT_NAME__ fungerer foreløpig bare på 64-biters Windows."},
    {38, "Avinstaller"},
    {39, "Avinstaller program"},
    {40, "Program"},
    {41, "På nett"},
    {42, "Hjemmeside"},
    {43,
     "Du må starte datamaskinen på nytt for å installere den nye versjonen. Er du sikker på at du vil "
     "fortsette?"},
    {44, "Start på nytt nå"},
    {45,
     "Nedlastingen mislyktes. Prøv igjen, eller last ned det frakoblede installasjonsprogrammet "
     "fra " LUMETRA_VENDOR_HOST "."},
    {46,
     "Det nettbaserte installasjonsprogrammet er utdatert. Last ned den nyeste versjonen "
     "fra " LUMETRA_VENDOR_HOST "."},
    {47, "Laster ned..."},
    {48, "Kontrollerer data, vent litt..."},
    {49, "Henter nedlastingsinformasjon..."},
    {50, "__PRODUCT_NAME__ på nett"},
    {51, "Avinstaller __PRODUCT_NAME__"},
    {52, "Kjør"},
    {53, "Installasjonen starter automatisk om XXX sekunder."},
    {55, "Start __PRODUCT_NAME__ når installasjonen er fullført"},
    {56, "offisiell"},
    {60, "Mer informasjon..."},
    {61, "Kan du fortelle oss hvorfor du vil avinstallere programmet?"},
    {62, "Annet"},
    {63, "Prisen er ikke rimelig."},
    {64, "Det kan ikke åpne plater eller videofiler."},
    {65, "Det er vanskelig å bruke."},
    {66, "Jeg vil bare avinstallere programmet."},
    {67, "Jeg er ikke fornøyd med konverteringshastigheten eller videokvaliteten."},
    {68, "Funksjonene svarer ikke til forventningene mine."},
    {69, "Jeg får ikke lastet ned videoene."},
    {70, "Jeg er ikke fornøyd med nedlastingshastigheten for videoer."},
    {71, "Her får du 30\u00A0% rabatt på gavepakken Kavrix All-In-One med livstidslisens."},
    {72, "Her får du 30\u00A0% rabatt på gavepakken Marlowind All-In-One med livstidslisens."},
    {73, "Brukerveiledningen tar deg gjennom alt trinn for trinn."},
    {74,
     "Vi støtter konvertering med maskinvareakselerasjon fra NVIDIA/Intel/AMD. Kan du fortelle oss hvilken "
     "maskinvarekonfigurasjon du har?"},
    {77, "Avinstallasjonsprogrammet har oppdaget at __PRODUCT_NAME__ kjører."},
    {78,
     "Lukk alle forekomster av programmet nå, og klikk deretter OK for å fortsette eller Avbryt for å "
     "avslutte."},
    {79, "Avinstallasjonen var vellykket!"},
    {81, "Omtrent XXX sekunder igjen"},
    {82, "Takk for at du bruker __PRODUCT_NAME__."},
    {83, "Flere apper du kanskje liker"},
    {84, "Last ned 1080p-videoer fra Netflix, Amazon og over 1000 strømmetjenester med høy hastighet."},
    {85,
     "Spill av alle plater, lokale videoer og strømmevideoer. Organiser film- og musikkbiblioteket ditt."},
    {86, "Forbedre videokvaliteten og øk videooppløsningen med KI-teknologi."},
    {87, "Komplette løsninger for sikkerhetskopiering, konvertering og authoring av DVD/Blu-ray/UHD."},
    {88, "Forbedre video- og lydkvaliteten og øk videooppløsningen med KI-teknologi."},
    {89,
     "For å installere __PRODUCT_NAME__ må du godkjenne og velge «Ja» i dialogboksen Brukerkontokontroll "
     "(UAC). "},
    {90, "__PRODUCT_NAME__ bruker og lagrer bare installasjonsfilene. Det er trygt og sikkert."},
    {91, "Vil du fortsette å installere __PRODUCT_NAME__ nå?"},
    {92, "Er du sikker på at du vil avbryte prosessen? I så fall stoppes installasjonen."},
    {93, "__PRODUCT_NAME__ kunne ikke installeres. Prøv igjen."},
};
}  // namespace

// The array has internal linkage through the unnamed namespace, so code outside this file reaches
// the texts through this function. It takes no argument and reads no mutable state, so callers may
// ask for the table repeatedly and in any order. Because the array is constexpr, it is ready
// before dynamic initialisation starts, and a static object elsewhere cannot see it half built.
// The gaps are not filled here: a request for key 54 finds no row, and the English text has to
// come from the code that does the lookup.
StringTableView Norwegian() {
    // No count is passed and no sentinel row ends the table, so the length has to come from the
    // array's type; a plain pointer would lose it. Rows can thus be added or removed with no
    // number to update here. The array has static storage duration and still exists after the
    // return, even for a view that only points at it; a local, non-static table would leave such a
    // view dangling. Markers such as __PRODUCT_NAME__ and XXX are passed on as written.
    return StringTableView(kTableNb);
}

}  // namespace lm::strings
