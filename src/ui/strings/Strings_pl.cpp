// Polish. Informal second person in questions ("Czy na pewno chcesz"), as
// Polish Windows does; imperative buttons ("Zainstaluj"); "program
// __PRODUCT_NAME__" where Polish grammar needs a declinable noun. Keys 2+3 and
// 7+8 are shown side by side and read as one phrase, hence the cases; the
// "Join" box is only 47 pixels wide, so "do" starts the link text.
// Seconds are written "s" so that no plural form depends on the count.
#include "BuildSettings.h"
#include "ui/strings/StringTables.h"

namespace lm::strings {

namespace {
// Provides the Polish texts of the set-up and removal screens as an array of numbered entries,
// with one function that returns a view of them. The sentences are built so that text filled in
// later needs no inflection: the grammar sits in the fixed words around each placeholder. Entries
// are constant and shared by all callers, and Polish() may be called at any time, even while other
// static objects are being initialised, since the array itself needs no run-time set-up.
constexpr StringEntry kTablePl[] = {
    {0, L"Zainstaluj"},
    {1, L"Dostosuj"},
    {2, L"Akceptuję"},
    {3, L"Umowę licencyjną użytkownika"},
    {4, L"Utwórz skrót na pulpicie"},
    {5, L"Utwórz skrót w menu Start"},
    {6, L"Uruchamiaj automatycznie przy starcie systemu"},
    {7, L"Dołącz"},
    {8, L"do Programu poprawy komfortu użytkowania"},
    {9, L"Uruchom program __PRODUCT_NAME__"},
    {10, L"Czy na pewno chcesz przerwać instalację programu __PRODUCT_NAME__?"},
    {11, L"OK"},
    {12, L"Anuluj"},
    {13,
     L"Nie można kontynuować instalacji, ponieważ program Pelvora jest już uruchomiony. Zamknij go, aby "
     L"spróbować ponownie, lub wymuś jego zamknięcie."},
    {14, L"Ponów próbę"},
    {15, L"Wymuś zamknięcie"},
    {16, L"Utwórz ikonę szybkiego uruchamiania"},
    {17, L"Wybierz folder z poniższej listy, a następnie kliknij przycisk OK."},
    {18, L"Co nowego"},
    {19, L"Tak"},
    {20, L"Nie"},
    {21, L"Instalowanie..."},
    {22, L"Przerwij"},
    {23, L"Czy na pewno chcesz odinstalować program?"},
    {24, L"Odinstaluj"},
    {25, L"Zachowaj moje ustawienia osobiste."},
    {26, L"Odinstalowywanie..."},
    {27, L"Odinstalowywanie zakończone! Dziękujemy za wsparcie!"},
    {28, L"Zakończ"},
    {29, L"Usuń konfigurację"},
    {30, L"Czy na pewno chcesz usunąć program __PRODUCT_NAME__?"},
    {31, L"System Windows XP nie jest już obsługiwany."},
    {32, L"System Windows Vista nie jest już obsługiwany."},
    {33, L"Program __PRODUCT_NAME__ nie obsługuje bieżącego systemu operacyjnego."},
    {34, L"Ścieżka instalacji jest nieprawidłowa."},
    {35, L"Na wybranym dysku brakuje wolnego miejsca."},
    {36,
     L"Ups! Ta wersja programu __PRODUCT_NAME__ działa tylko w 64-bitowym systemie operacyjnym. Pobierz i "
     L"zainstaluj wersję 32-bitową."},
    {37, L"Program __PRODUCT_NAME__ działa obecnie tylko w 64-bitowym systemie Windows."},
    {38, L"Odinstaluj"},
    {39, L"Odinstaluj aplikację"},
    {40, L"Aplikacja"},
    {41, L"Online"},
    {42, L"Strona główna"},
    {43,
     L"Aby zainstalować nową wersję, musisz ponownie uruchomić komputer. Czy na pewno chcesz kontynuować?"},
    {44, L"Uruchom ponownie teraz"},
    {45,
     L"Pobieranie nie powiodło się. Spróbuj ponownie lub pobierz instalator offline ze "
     L"strony " LUMETRA_VENDOR_HOST L"."},
    {46, L"Instalator online jest nieaktualny. Pobierz najnowszą wersję ze strony " LUMETRA_VENDOR_HOST L"."},
    {47, L"Pobieranie..."},
    {48, L"Sprawdzanie danych, proszę czekać..."},
    {49, L"Zbieranie informacji o pobieraniu..."},
    {50, L"__PRODUCT_NAME__ Online"},
    {51, L"Odinstaluj program __PRODUCT_NAME__"},
    {52, L"Uruchom"},
    {53, L"Instalacja rozpocznie się automatycznie za XXX s."},
    {54, L"Pobieranie pliku instalacyjnego..."},
    {55, L"Uruchom program __PRODUCT_NAME__ po instalacji"},
    {56, L"oficjalna"},
    {57, L"Kup teraz"},
    {58, L"Kontynuuj"},
    {59, L"Usuń"},
    {60, L"Więcej informacji..."},
    {61, L"Czy możesz nam powiedzieć, dlaczego chcesz odinstalować program?"},
    {62, L"Inne"},
    {63, L"Cena jest nieodpowiednia."},
    {64, L"Nie otwiera płyt ani plików wideo."},
    {65, L"Program jest trudny w obsłudze."},
    {66, L"Po prostu chcę odinstalować program."},
    {67, L"Nie jestem zadowolony z szybkości konwersji lub jakości wideo."},
    {68, L"Funkcje nie spełniają moich oczekiwań."},
    {69, L"Nie mogę pobrać filmów."},
    {70, L"Nie jestem zadowolony z szybkości pobierania filmów."},
    {71, L"Oferujemy 30% rabatu na dożywotni pakiet upominkowy Kavrix All-In-One."},
    {72, L"Oferujemy 30% rabatu na dożywotni pakiet upominkowy Marlowind All-In-One."},
    {73, L"Podręcznik użytkownika poprowadzi cię krok po kroku."},
    {74,
     L"Obsługujemy konwersję z akceleracją sprzętową NVIDIA/Intel/AMD. Czy możesz podać nam konfigurację "
     L"swojego sprzętu?"},
    {75, L"Deinstalator wykrył, że program __PRODUCT_NAME__ jest obecnie uruchomiony."},
    {76,
     L"Zamknij teraz wszystkie jego wystąpienia, a następnie kliknij przycisk OK, aby kontynuować, lub "
     L"Anuluj, "
     L"aby zakończyć."},
    {77, L"Deinstalator wykrył, że program __PRODUCT_NAME__ jest obecnie uruchomiony."},
    {78,
     L"Zamknij teraz wszystkie jego wystąpienia, a następnie kliknij przycisk OK, aby kontynuować, lub "
     L"Anuluj, "
     L"aby zakończyć."},
    {79, L"Odinstalowano pomyślnie!"},
    {80, L"Odinstalowywanie nie powiodło się!"},
    {81, L"Pozostało ok. XXX s"},
    {82, L"Dziękujemy za korzystanie z programu __PRODUCT_NAME__."},
    {83, L"Inne aplikacje, które mogą ci się spodobać"},
    {84,
     L"Pobieraj z dużą szybkością filmy 1080p z serwisów Netflix, Amazon i ponad 1000 innych serwisów "
     L"streamingowych."},
    {85,
     L"Odtwarzaj dowolne płyty, lokalne pliki wideo i filmy w streamingu. Porządkuj swoją bibliotekę filmów "
     L"i "
     L"muzyki."},
    {86, L"Popraw jakość wideo i zwiększ jego rozdzielczość dzięki technologii AI."},
    {87, L"Kompletne rozwiązania do tworzenia kopii zapasowych, konwersji i authoringu DVD/Blu-ray/UHD."},
    {88, L"Popraw jakość obrazu i dźwięku oraz zwiększ rozdzielczość wideo dzięki technologii AI."},
    {89,
     L"Aby zainstalować program __PRODUCT_NAME__, musisz wyrazić zgodę i wybrać „Tak” w oknie dialogowym "
     L"Kontrola konta użytkownika (UAC). "},
    {90,
     L"Program __PRODUCT_NAME__ uzyskuje dostęp wyłącznie do plików instalacyjnych i tylko je zapisuje. Jest "
     L"to bezpieczne."},
    {91, L"Czy chcesz teraz kontynuować instalację programu __PRODUCT_NAME__?"},
    {92, L"Czy na pewno chcesz anulować proces? Spowoduje to zatrzymanie instalacji."},
    {93, L"Nie udało się zainstalować programu __PRODUCT_NAME__. Spróbuj ponownie."},
};
}  // namespace

// Gives the rest of the program access to kTablePl, whose name is not visible outside this
// translation unit. The returned view covers keys 0 to 93 with no gaps, so none of these lookups
// has to fall back to another language. The texts still contain their placeholders when they leave
// here.
StringTableView Polish() {
    // No row count is written, so entries can be added or removed above without touching this
    // line. The wide literals and the array both live for the whole run of the program, so
    // pointers to a text taken from the table do not expire and must not be freed by whoever
    // receives them.
    return StringTableView(kTablePl);
}

}  // namespace lm::strings
