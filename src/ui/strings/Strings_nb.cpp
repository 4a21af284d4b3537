// Norwegian (Bokmål). Informal "du"; imperative buttons ("Installer",
// "Avbryt"); "installasjonsprogram" for installer, "KI" for AI; «» quotes
// and "30 %" with a no-break space. The table has 84 entries: keys 29, 30,
// 54, 57, 58, 59, 75, 76 and 80 are absent and read in English. Keys 2+3
// and 7+8 sit side by side and read as one phrase, hence the lower case.
#include "BuildSettings.h"
#include "ui/strings/StringTables.h"

namespace lm::strings {

namespace {
// Supplies the Norwegian wording of the installer and uninstaller as a constant array of number
// and text pairs, handed out through a single accessor. The number is what ties a text to the
// place that shows it, so a translation may be reworded but must stay under its key. Control is
// simple: Norwegian() wraps the array in a view and returns it. Nothing is modified and no set-up
// call is needed, because a constexpr array is complete before any dynamic initialiser runs.
constexpr StringEntry kTableNb[] = {
    {0, L"Installer"},
    {1, L"Tilpass"},
    {2, L"Godta"},
    {3, L"lisensavtalen"},
    {4, L"Opprett snarvei på skrivebordet"},
    {5, L"Opprett snarvei på Start-menyen"},
    {6, L"Kjør automatisk ved oppstart av systemet"},
    {7, L"Delta i"},
    {8, L"programmet for forbedring av brukeropplevelsen"},
    {9, L"Start __PRODUCT_NAME__"},
    {10, L"Er du sikker på at du vil avslutte installasjonen av __PRODUCT_NAME__?"},
    {11, L"OK"},
    {12, L"Avbryt"},
    {13,
     L"Installasjonen kan ikke fortsette fordi Pelvora allerede kjører. Lukk programmet og prøv igjen, eller "
     L"tving det til å avslutte."},
    {14, L"Prøv igjen"},
    {15, L"Tving avslutning"},
    {16, L"Opprett et ikon for Hurtigstart"},
    {17, L"Velg en mappe fra listen nedenfor, og klikk deretter OK."},
    {18, L"Nyheter"},
    {19, L"Ja"},
    {20, L"Nei"},
    {21, L"Installerer..."},
    {22, L"Avbryt"},
    {23, L"Er du sikker på at du vil avinstallere?"},
    {24, L"Avinstaller"},
    {25, L"Behold mine personlige innstillinger."},
    {26, L"Avinstallerer..."},
    {27, L"Avinstallasjonen er fullført! Takk for støtten!"},
    {28, L"Fullfør"},
    {31, L"Windows XP støttes ikke lenger."},
    {32, L"Windows Vista støttes ikke lenger."},
    {33, L"__PRODUCT_NAME__ støtter ikke operativsystemet du bruker."},
    {34, L"Installasjonsbanen er ugyldig."},
    {35, L"Det er ikke nok ledig plass på den valgte stasjonen."},
    {36,
     L"Oi! Denne versjonen av __PRODUCT_NAME__ fungerer bare på 64-biters operativsystemer. Last ned og "
     L"installer versjonen for 32-biters systemer."},
    {37, L"__PRODUCT_NAME__ fungerer foreløpig bare på 64-biters Windows."},
    {38, L"Avinstaller"},
    {39, L"Avinstaller program"},
    {40, L"Program"},
    {41, L"På nett"},
    {42, L"Hjemmeside"},
    {43,
     L"Du må starte datamaskinen på nytt for å installere den nye versjonen. Er du sikker på at du vil "
     L"fortsette?"},
    {44, L"Start på nytt nå"},
    {45,
     L"Nedlastingen mislyktes. Prøv igjen, eller last ned det frakoblede installasjonsprogrammet "
     L"fra " LUMETRA_VENDOR_HOST L"."},
    {46,
     L"Det nettbaserte installasjonsprogrammet er utdatert. Last ned den nyeste versjonen "
     L"fra " LUMETRA_VENDOR_HOST L"."},
    {47, L"Laster ned..."},
    {48, L"Kontrollerer data, vent litt..."},
    {49, L"Henter nedlastingsinformasjon..."},
    {50, L"__PRODUCT_NAME__ på nett"},
    {51, L"Avinstaller __PRODUCT_NAME__"},
    {52, L"Kjør"},
    {53, L"Installasjonen starter automatisk om XXX sekunder."},
    {55, L"Start __PRODUCT_NAME__ når installasjonen er fullført"},
    {56, L"offisiell"},
    {60, L"Mer informasjon..."},
    {61, L"Kan du fortelle oss hvorfor du vil avinstallere programmet?"},
    {62, L"Annet"},
    {63, L"Prisen er ikke rimelig."},
    {64, L"Det kan ikke åpne plater eller videofiler."},
    {65, L"Det er vanskelig å bruke."},
    {66, L"Jeg vil bare avinstallere programmet."},
    {67, L"Jeg er ikke fornøyd med konverteringshastigheten eller videokvaliteten."},
    {68, L"Funksjonene svarer ikke til forventningene mine."},
    {69, L"Jeg får ikke lastet ned videoene."},
    {70, L"Jeg er ikke fornøyd med nedlastingshastigheten for videoer."},
    {71, L"Her får du 30\u00A0% rabatt på gavepakken Kavrix All-In-One med livstidslisens."},
    {72, L"Her får du 30\u00A0% rabatt på gavepakken Marlowind All-In-One med livstidslisens."},
    {73, L"Brukerveiledningen tar deg gjennom alt trinn for trinn."},
    {74,
     L"Vi støtter konvertering med maskinvareakselerasjon fra NVIDIA/Intel/AMD. Kan du fortelle oss hvilken "
     L"maskinvarekonfigurasjon du har?"},
    {77, L"Avinstallasjonsprogrammet har oppdaget at __PRODUCT_NAME__ kjører."},
    {78,
     L"Lukk alle forekomster av programmet nå, og klikk deretter OK for å fortsette eller Avbryt for å "
     L"avslutte."},
    {79, L"Avinstallasjonen var vellykket!"},
    {81, L"Omtrent XXX sekunder igjen"},
    {82, L"Takk for at du bruker __PRODUCT_NAME__."},
    {83, L"Flere apper du kanskje liker"},
    {84, L"Last ned 1080p-videoer fra Netflix, Amazon og over 1000 strømmetjenester med høy hastighet."},
    {85,
     L"Spill av alle plater, lokale videoer og strømmevideoer. Organiser film- og musikkbiblioteket ditt."},
    {86, L"Forbedre videokvaliteten og øk videooppløsningen med KI-teknologi."},
    {87, L"Komplette løsninger for sikkerhetskopiering, konvertering og authoring av DVD/Blu-ray/UHD."},
    {88, L"Forbedre video- og lydkvaliteten og øk videooppløsningen med KI-teknologi."},
    {89,
     L"For å installere __PRODUCT_NAME__ må du godkjenne og velge «Ja» i dialogboksen Brukerkontokontroll "
     L"(UAC). "},
    {90, L"__PRODUCT_NAME__ bruker og lagrer bare installasjonsfilene. Det er trygt og sikkert."},
    {91, L"Vil du fortsette å installere __PRODUCT_NAME__ nå?"},
    {92, L"Er du sikker på at du vil avbryte prosessen? I så fall stoppes installasjonen."},
    {93, L"__PRODUCT_NAME__ kunne ikke installeres. Prøv igjen."},
};
}  // namespace

// Other files reach the table only through this function, because the unnamed namespace gives
// kTableNb internal linkage. No fallback happens here: the view covers just the Norwegian rows, so
// whoever looks up key 29 or 80 has to handle the miss.
StringTableView Norwegian() {
    // The array goes in by name, with no count beside it and no end marker in the table, so a new
    // row needs no second edit here. Its static storage duration matters too: a view that points
    // into it stays valid after the return, which a local array could not offer.
    return StringTableView(kTableNb);
}

}  // namespace lm::strings
