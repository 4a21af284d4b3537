// Hungarian. Formal address ("Ön", third person); buttons are nouns of
// action ("Telepítés", "Mégse"), as Hungarian Windows has them; "a(z)" before
// the product name in sentences, since the article depends on its first sound,
// and no article where a label starts with it ("… indítása"); „” quotes.
// Keys 2+3 and 7+8 sit side by side and read as one sentence, hence the cases;
// the article goes with the link because the check-box texts are narrow.
#include "BuildSettings.h"
#include "ui/strings/StringTables.h"

namespace lm::strings {

namespace {
// Provides the Hungarian texts for setup, download and removal, found by number. The table pairs
// each key from 0 to 93 with one wide string, in order and without repeats, and Hungarian() wraps
// it in a view for callers outside. The data is constant, so it can be read at any time and in any
// order. Some texts depend on others: two pairs form sentences across keys, and several messages
// quote a button, so a changed word may have to be followed through other keys.
constexpr StringEntry kTableHu[] = {
    {0, L"Telepítés"},
    {1, L"Egyéni"},
    {2, L"Elfogadom"},
    {3, L"a felhasználói licencszerződést"},
    {4, L"Parancsikon létrehozása az asztalon"},
    {5, L"Parancsikon létrehozása a Start menüben"},
    {6, L"Automatikus indítás a rendszer indulásakor"},
    {7, L"Csatlakozom"},
    {8, L"a felhasználói élményt javító programhoz"},
    {9, L"__PRODUCT_NAME__ indítása"},
    {10, L"Biztosan kilép a(z) __PRODUCT_NAME__ telepítéséből?"},
    {11, L"OK"},
    {12, L"Mégse"},
    {13,
     L"A telepítés nem folytatható, mert a Pelvora már fut. Zárja be, majd próbálja újra, vagy kényszerítse "
     L"ki a bezárását."},
    {14, L"Újrapróbálás"},
    {15, L"Bezárás kényszerítése"},
    {16, L"Ikon létrehozása a Gyorsindítás eszköztáron"},
    {17, L"Válasszon egy mappát az alábbi listából, majd kattintson az OK gombra."},
    {18, L"Újdonságok"},
    {19, L"Igen"},
    {20, L"Nem"},
    {21, L"Telepítés..."},
    {22, L"Megszakítás"},
    {23, L"Biztosan eltávolítja?"},
    {24, L"Eltávolítás"},
    {25, L"Személyes beállításaim megtartása."},
    {26, L"Eltávolítás..."},
    {27, L"Az eltávolítás befejeződött! Köszönjük a támogatását!"},
    {28, L"Befejezés"},
    {29, L"Beállítások eltávolítása"},
    {30, L"Biztosan eltávolítja a(z) __PRODUCT_NAME__ programot?"},
    {31, L"A Windows XP már nem támogatott."},
    {32, L"A Windows Vista már nem támogatott."},
    {33, L"A(z) __PRODUCT_NAME__ nem támogatja a jelenlegi operációs rendszert."},
    {34, L"A telepítési útvonal érvénytelen."},
    {35, L"Nincs elég szabad hely a kiválasztott meghajtón."},
    {36,
     L"Hoppá! A(z) __PRODUCT_NAME__ ezen verziója csak 64 bites operációs rendszeren működik. Töltse le és "
     L"telepítse a 32 bites verziót."},
    {37, L"A(z) __PRODUCT_NAME__ jelenleg csak 64 bites Windows rendszeren működik."},
    {38, L"Eltávolítás"},
    {39, L"Alkalmazás eltávolítása"},
    {40, L"Alkalmazás"},
    {41, L"Online"},
    {42, L"Kezdőlap"},
    {43, L"Az új verzió telepítéséhez újra kell indítania a számítógépet. Biztosan folytatja?"},
    {44, L"Újraindítás most"},
    {45,
     L"A letöltés sikertelen. Próbálja újra, vagy töltse le az offline telepítőt "
     L"innen: " LUMETRA_VENDOR_HOST L"."},
    {46, L"Az online telepítő elavult. Töltse le a legújabb verziót innen: " LUMETRA_VENDOR_HOST L"."},
    {47, L"Letöltés..."},
    {48, L"Adatok ellenőrzése, kérjük, várjon..."},
    {49, L"Letöltési információk lekérése..."},
    {50, L"__PRODUCT_NAME__ Online"},
    {51, L"__PRODUCT_NAME__ eltávolítása"},
    {52, L"Indítás"},
    {53, L"A telepítés XXX másodperc múlva automatikusan elindul."},
    {54, L"A telepítőfájl letöltése..."},
    {55, L"__PRODUCT_NAME__ indítása a telepítés befejezése után"},
    {56, L"hivatalos"},
    {57, L"Megvásárlás"},
    {58, L"Folytatás"},
    {59, L"Eltávolítás"},
    {60, L"További információ..."},
    {61, L"Elmondaná, miért szeretné eltávolítani a programot?"},
    {62, L"Egyéb"},
    {63, L"Az ár nem megfelelő."},
    {64, L"Nem tudja megnyitni a lemezeket vagy a videofájlokat."},
    {65, L"Nehéz használni."},
    {66, L"Egyszerűen csak el szeretném távolítani a programot."},
    {67, L"Nem vagyok elégedett a konvertálási sebességgel vagy a videominőséggel."},
    {68, L"A funkciói nem felelnek meg az elvárásaimnak."},
    {69, L"Nem tudom letölteni a videókat."},
    {70, L"Nem vagyok elégedett a videók letöltési sebességével."},
    {71, L"Most 30% kedvezményt kínálunk a Kavrix All-In-One élettartam-licences ajándékcsomagra."},
    {72, L"Most 30% kedvezményt kínálunk a Marlowind All-In-One élettartam-licences ajándékcsomagra."},
    {73, L"A felhasználói útmutató lépésről lépésre végigvezeti Önt."},
    {74,
     L"Támogatjuk az NVIDIA/Intel/AMD hardveres gyorsítással történő konvertálást. Kérjük, ossza meg velünk "
     L"a hardverkonfigurációját."},
    {75, L"Az eltávolító észlelte, hogy a(z) __PRODUCT_NAME__ jelenleg fut."},
    {76,
     L"Zárja be most az összes példányát, majd kattintson az OK gombra a folytatáshoz, vagy a Mégse gombra a "
     L"kilépéshez."},
    {77, L"Az eltávolító észlelte, hogy a(z) __PRODUCT_NAME__ jelenleg fut."},
    {78,
     L"Zárja be most az összes példányát, majd kattintson az OK gombra a folytatáshoz, vagy a Mégse gombra a "
     L"kilépéshez."},
    {79, L"Sikeres eltávolítás!"},
    {80, L"Az eltávolítás sikertelen!"},
    {81, L"Kb. XXX másodperc van hátra"},
    {82, L"Köszönjük, hogy a(z) __PRODUCT_NAME__ programot használja."},
    {83, L"További alkalmazások, amelyek tetszhetnek Önnek"},
    {84,
     L"Töltsön le nagy sebességgel 1080p felbontású videókat a Netflix, az Amazon és több mint 1000 további "
     L"streamingszolgáltatás kínálatából."},
    {85, L"Játsszon le bármilyen lemezt, helyi és streamelt videót. Rendszerezze film- és zenetárát."},
    {86, L"Javítsa a videominőséget, és növelje a felbontást MI-technológiával."},
    {87,
     L"Teljes körű megoldások DVD/Blu-ray/UHD lemezek biztonsági mentéséhez, konvertálásához és "
     L"készítéséhez."},
    {88, L"Javítsa a video- és hangminőséget, és növelje a videó felbontását MI-technológiával."},
    {89,
     L"A(z) __PRODUCT_NAME__ telepítéséhez jóvá kell hagynia a műveletet: válassza az „Igen” gombot a "
     L"Felhasználói fiókok felügyelete (UAC) párbeszédpanelen. "},
    {90,
     L"A(z) __PRODUCT_NAME__ kizárólag a telepítési fájlokhoz fér hozzá, és csak azokat menti. Ez "
     L"biztonságos."},
    {91, L"Szeretné most folytatni a(z) __PRODUCT_NAME__ telepítését?"},
    {92, L"Biztosan megszakítja a folyamatot? Ebben az esetben a telepítés leáll."},
    {93, L"A(z) __PRODUCT_NAME__ telepítése nem sikerült. Kérjük, próbálja újra."},
};
}  // namespace

// Lets other files reach the table, whose own name is local to this one. Grammar ties keys
// together: key 2 "Elfogadom" needs the accusative in key 3, "licencszerződést", and key 7
// "Csatlakozom" the ending -hoz in key 8, "programhoz", so a new verb can mean a new case in its
// partner. Keys 24, 38 and 59 all read "Eltávolítás", and key 26 differs only by its dots; they
// stay separate, as Spanish, for one, has "Desinstalar" for 24 and "Eliminar" for 59.
StringTableView Hungarian() {
    // The length comes with the array type, 94 entries for keys 0 to 93, so a text added to the
    // table needs no change here. Nothing local is referred to: the table and its strings have
    // static storage, and the view may outlive this call.
    return StringTableView(kTableHu);
}

}  // namespace lm::strings
