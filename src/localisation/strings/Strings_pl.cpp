// Polish. Informal second person in questions ("Czy na pewno chcesz"), as
// Polish Windows does; imperative buttons ("Zainstaluj"); "program
// __PRODUCT_NAME__" where Polish grammar needs a declinable noun. Keys 2+3 and
// 7+8 are shown side by side and read as one phrase, hence the cases; the
// "Join" box is only 47 pixels wide, so "do" starts the link text.
// Seconds are written "s" so that no plural form depends on the count.
#include "BuildSettings.h"
#include "localisation/strings/StringTables.h"

namespace lm::strings {

namespace {
// Holds one Polish text for each key from 0 to 93, for Polish() to hand out. Key 76 is written as
// three literals but is a single string, and the spaces before the closing quotes after "lub" and
// "Anuluj," separate the words once the pieces are joined. The literals have no prefix, so their
// bytes follow the compiler's execution character set. In UTF-8 "Ścieżka" takes 9 bytes for 7
// letters, since Ś and ż need two each, so a byte length cannot serve as a letter count. The
// quotes „ and ” in key 89 do not end the literal, as a straight one would.
constexpr StringEntry kTablePl[] = {
    {0, "Zainstaluj"},
    {1, "Dostosuj"},
    {2, "Akceptuję"},
    {3, "Umowę licencyjną użytkownika"},
    {4, "Utwórz skrót na pulpicie"},
    {5, "Utwórz skrót w menu Start"},
    {6, "Uruchamiaj automatycznie przy starcie systemu"},
    {7, "Dołącz"},
    {8, "do Programu poprawy komfortu użytkowania"},
    {9, "Uruchom program __PRODUCT_NAME__"},
    {10, "Czy na pewno chcesz przerwać instalację programu __PRODUCT_NAME__?"},
    {11, "OK"},
    {12, "Anuluj"},
    {13,
     "Nie można kontynuować instalacji, ponieważ program Pelvora jest już uruchomiony. Zamknij go, aby "
     "spróbować ponownie, lub wymuś jego zamknięcie."},
    {14, "Ponów próbę"},
    {15, "Wymuś zamknięcie"},
    {16, "Utwórz ikonę szybkiego uruchamiania"},
    {17, "Wybierz folder z poniższej listy, a następnie kliknij przycisk OK."},
    {18, "Co nowego"},
    {19, "Tak"},
    {20, "Nie"},
    {21, "Instalowanie..."},
    {22, "Przerwij"},
    {23, "Czy na pewno chcesz odinstalować program?"},
    {24, "Odinstaluj"},
    {25, "Zachowaj moje ustawienia osobiste."},
    {26, "Odinstalowywanie..."},
    {27, "Odinstalowywanie zakończone! Dziękujemy za wsparcie!"},
    {28, "Zakończ"},
    {29, "Usuń konfigurację"},
    {30, "Czy na pewno chcesz usunąć program __PRODUCT_NAME__?"},
    {31, "System Windows XP nie jest już obsługiwany."},
    {32, "System Windows Vista nie jest już obsługiwany."},
    {33, "Program __PRODUCT_NAME__ nie obsługuje bieżącego systemu operacyjnego."},
    {34, "Ścieżka instalacji jest nieprawidłowa."},
    {35, "Na wybranym dysku brakuje wolnego miejsca."},
    {36,
     "Ups! Ta wersja programu __PRODUCT_NAME__ działa tylko w 64-bitowym systemie operacyjnym. Pobierz i "
     "zainstaluj wersję 32-bitową."},
    {37, "Program __PRODUCT_NAME__ działa obecnie tylko w 64-bitowym systemie Windows."},
    {38, "Odinstaluj"},
    {39, "Odinstaluj aplikację"},
    {40, "Aplikacja"},
    {41, "Online"},
    {42, "Strona główna"},
    {43,
     "Aby zainstalować nową wersję, musisz ponownie uruchomić komputer. Czy na pewno chcesz kontynuować?"},
    {44, "Uruchom ponownie teraz"},
    {45,
     "Pobieranie nie powiodło się. Spróbuj ponownie lub pobierz instalator offline ze "
     "strony " LUMETRA_VENDOR_HOST "."},
    {46, "Instalator online jest nieaktualny. Pobierz najnowszą wersję ze strony " LUMETRA_VENDOR_HOST "."},
    {47, "Pobieranie..."},
    {48, "Sprawdzanie danych, proszę czekać..."},
    {49, "Zbieranie informacji o pobieraniu..."},
    {50, "__PRODUCT_NAME__ Online"},
    {51, "Odinstaluj program __PRODUCT_NAME__"},
    {52, "Uruchom"},
    {53, "Instalacja rozpocznie się automatycznie za XXX s."},
    {54, "Pobieranie pliku instalacyjnego..."},
    {55, "Uruchom program __PRODUCT_NAME__ po instalacji"},
    {56, "oficjalna"},
    {57, "Kup teraz"},
    {58, "Kontynuuj"},
    {59, "Usuń"},
    {60, "Więcej informacji..."},
    {61, "Czy możesz nam powiedzieć, dlaczego chcesz odinstalować program?"},
    {62, "Inne"},
    {63, "Cena jest nieodpowiednia."},
    {64, "Nie otwiera płyt ani plików wideo."},
    {65, "Program jest trudny w obsłudze."},
    {66, "Po prostu chcę odinstalować program."},
    {67, "Nie jestem zadowolony z szybkości konwersji lub jakości wideo."},
    {68, "Funkcje nie spełniają moich oczekiwań."},
    {69, "Nie mogę pobrać filmów."},
    {70, "Nie jestem zadowolony z szybkości pobierania filmów."},
    {71, "Oferujemy 30% rabatu na dożywotni pakiet upominkowy Kavrix All-In-One."},
    {72, "Oferujemy 30% rabatu na dożywotni pakiet upominkowy Marlowind All-In-One."},
    {73, "Podręcznik użytkownika poprowadzi cię krok po kroku."},
    {74,
     "Obsługujemy konwersję z akceleracją sprzętową NVIDIA/Intel/AMD. Czy możesz podać nam konfigurację "
     "swojego sprzętu?"},
    {75, "Deinstalator wykrył, że program __PRODUCT_NAME__ jest obecnie uruchomiony."},
    {76,
     "Zamknij teraz wszystkie jego wystąpienia, a następnie kliknij przycisk OK, aby kontynuować, lub "
     "Anuluj, "
     "aby zakończyć."},
    {77, "Deinstalator wykrył, że program __PRODUCT_NAME__ jest obecnie uruchomiony."},
    {78,
     "Zamknij teraz wszystkie jego wystąpienia, a następnie kliknij przycisk OK, aby kontynuować, lub "
     "Anuluj, "
     "aby zakończyć."},
    {79, "Odinstalowano pomyślnie!"},
    {80, "Odinstalowywanie nie powiodło się!"},
    {81, "Pozostało ok. XXX s"},
    {82, "Dziękujemy za korzystanie z programu __PRODUCT_NAME__."},
    {83, "Inne aplikacje, które mogą ci się spodobać"},
    {84,
     "Pobieraj z dużą szybkością filmy 1080p z serwisów Netflix, Amazon i ponad 1000 innych serwisów "
     "streamingowych."},
    {85,
     "Odtwarzaj dowolne płyty, lokalne pliki wideo i filmy w streamingu. Porządkuj swoją bibliotekę filmów "
     "i "
     "muzyki."},
    {86, "Popraw jakość wideo i zwiększ jego rozdzielczość dzięki technologii AI."},
    {87, "Kompletne rozwiązania do tworzenia kopii zapasowych, konwersji i authoringu DVD/Blu-ray/UHD."},
    {88, "Popraw jakość obrazu i dźwięku oraz zwiększ rozdzielczość wideo dzięki technologii AI."},
    {89,
     "Aby zainstalować program __PRODUCT_NAME__, musisz wyrazić zgodę i wybrać „Tak” w oknie dialogowym "
     "Kontrola konta użytkownika (UAC). "},
    {90,
     "Program __PRODUCT_NAME__ uzyskuje dostęp wyłącznie do plików instalacyjnych i tylko je zapisuje. Jest "
     "to bezpieczne."},
    {91, "Czy chcesz teraz kontynuować instalację programu __PRODUCT_NAME__?"},
    {92, "Czy na pewno chcesz anulować proces? Spowoduje to zatrzymanie instalacji."},
    {93, "Nie udało się zainstalować programu __PRODUCT_NAME__. Spróbuj ponownie."},
};
}  // namespace

// Hands out the texts with their markers still in place. The marker itself never changes form; the
// noun before it carries the case, as with "programu" in key 10 after "instalację" and "program"
// in key 30 after "usunąć". A new sentence should follow the same pattern, so that a product name
// can be put in without an ending. Keys 53 and 81 keep XXX where the number of seconds belongs:
// with 5 put in they read "za 5 s." and "ok. 5 s". The three letters must survive an edit exactly,
// or a search for them finds nothing.
StringTableView Polish() {
    // The view is built from the whole array, so rows added before the closing brace are included
    // with no count to adjust. The array is a constant at namespace scope, hence still valid after
    // this function returns and open to reading from several threads at once, as nothing can
    // legally write to it. Repeated texts are stored under each of their keys: 75 equals 77 and 76
    // equals 78, and 24 and 38 both say "Odinstaluj". A lookup by one key does not lead to the
    // other, so twins that should stay alike have to be edited together.
    return StringTableView(kTablePl);
}

}  // namespace lm::strings
