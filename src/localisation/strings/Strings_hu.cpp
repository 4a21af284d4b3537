// Hungarian. Formal address ("Ön", third person); buttons are nouns of
// action ("Telepítés", "Mégse"), as Hungarian Windows has them; "a(z)" before
// the product name in sentences, since the article depends on its first sound,
// and no article where a label starts with it ("… indítása"); „” quotes.
// Keys 2+3 and 7+8 sit side by side and read as one sentence, hence the cases;
// the article goes with the link because the check-box texts are narrow.
#include "BuildSettings.h"
#include "localisation/strings/StringTables.h"

namespace lm::strings {

namespace {
// Gives the installer its Hungarian texts, stored as numbered constants and reached through the
// view returned below. The grammar is built around values the table cannot know. Hungarian endings
// follow the vowels of the word they join, so keys 30 and 82 put "programot" after
// __PRODUCT_NAME__ and let that noun take the ending. Keys 45 and 46 do the same for the host:
// "innen:" ("from here") comes first and the host follows bare. In keys 53 and 81 "másodperc" is
// singular, as Hungarian wants after a number, so one text fits both 1 and 10 seconds.
constexpr StringEntry kTableHu[] = {
    {0, "Telepítés"},
    {1, "Egyéni"},
    {2, "Elfogadom"},
    {3, "a felhasználói licencszerződést"},
    {4, "Parancsikon létrehozása az asztalon"},
    {5, "Parancsikon létrehozása a Start menüben"},
    {6, "Automatikus indítás a rendszer indulásakor"},
    {7, "Csatlakozom"},
    {8, "a felhasználói élményt javító programhoz"},
    {9, "__PRODUCT_NAME__ indítása"},
    {10, "Biztosan kilép a(z) __PRODUCT_NAME__ telepítéséből?"},
    {11, "OK"},
    {12, "Mégse"},
    {13,
     "A telepítés nem folytatható, mert a Pelvora már fut. Zárja be, majd próbálja újra, vagy kényszerítse "
     "ki a bezárását."},
    {14, "Újrapróbálás"},
    {15, "Bezárás kényszerítése"},
    {16, "Ikon létrehozása a Gyorsindítás eszköztáron"},
    {17, "Válasszon egy mappát az alábbi listából, majd kattintson az OK gombra."},
    {18, "Újdonságok"},
    {19, "Igen"},
    {20, "Nem"},
    {21, "Telepítés..."},
    {22, "Megszakítás"},
    {23, "Biztosan eltávolítja?"},
    {24, "Eltávolítás"},
    {25, "Személyes beállításaim megtartása."},
    {26, "Eltávolítás..."},
    {27, "Az eltávolítás befejeződött! Köszönjük a támogatását!"},
    {28, "Befejezés"},
    {29, "Beállítások eltávolítása"},
    {30, "Biztosan eltávolítja a(z) __PRODUCT_NAME__ programot?"},
    {31, "A Windows XP már nem támogatott."},
    {32, "A Windows Vista már nem támogatott."},
    {33, "A(z) __PRODUCT_NAME__ nem támogatja a jelenlegi operációs rendszert."},
    {34, "A telepítési útvonal érvénytelen."},
    {35, "Nincs elég szabad hely a kiválasztott meghajtón."},
    {36,
     "Hoppá! A(z) __PRODUCT_NAME__ ezen verziója csak 64 bites operációs rendszeren működik. Töltse le és "
     "telepítse a 32 bites verziót."},
    {37, "A(z) __PRODUCT_NAME__ jelenleg csak 64 bites Windows rendszeren működik."},
    {38, "Eltávolítás"},
    {39, "Alkalmazás eltávolítása"},
    {40, "Alkalmazás"},
    {41, "Online"},
    {42, "Kezdőlap"},
    {43, "Az új verzió telepítéséhez újra kell indítania a számítógépet. Biztosan folytatja?"},
    {44, "Újraindítás most"},
    {45,
     "A letöltés sikertelen. Próbálja újra, vagy töltse le az offline telepítőt "
     "innen: " LUMETRA_VENDOR_HOST "."},
    {46, "Az online telepítő elavult. Töltse le a legújabb verziót innen: " LUMETRA_VENDOR_HOST "."},
    {47, "Letöltés..."},
    {48, "Adatok ellenőrzése, kérjük, várjon..."},
    {49, "Letöltési információk lekérése..."},
    {50, "__PRODUCT_NAME__ Online"},
    {51, "__PRODUCT_NAME__ eltávolítása"},
    {52, "Indítás"},
    {53, "A telepítés XXX másodperc múlva automatikusan elindul."},
    {54, "A telepítőfájl letöltése..."},
    {55, "__PRODUCT_NAME__ indítása a telepítés befejezése után"},
    {56, "hivatalos"},
    {57, "Megvásárlás"},
    {58, "Folytatás"},
    {59, "Eltávolítás"},
    {60, "További információ..."},
    {61, "Elmondaná, miért szeretné eltávolítani a programot?"},
    {62, "Egyéb"},
    {63, "Az ár nem megfelelő."},
    {64, "Nem tudja megnyitni a lemezeket vagy a videofájlokat."},
    {65, "Nehéz használni."},
    {66, "Egyszerűen csak el szeretném távolítani a programot."},
    {67, "Nem vagyok elégedett a konvertálási sebességgel vagy a videominőséggel."},
    {68, "A funkciói nem felelnek meg az elvárásaimnak."},
    {69, "Nem tudom letölteni a videókat."},
    {70, "Nem vagyok elégedett a videók letöltési sebességével."},
    {71, "Most 30% kedvezményt kínálunk a Kavrix All-In-One élettartam-licences ajándékcsomagra."},
    {72, "Most 30% kedvezményt kínálunk a Marlowind All-In-One élettartam-licences ajándékcsomagra."},
    {73, "A felhasználói útmutató lépésről lépésre végigvezeti Önt."},
    {74,
     "Támogatjuk az NVIDIA/Intel/AMD hardveres gyorsítással történő konvertálást. Kérjük, ossza meg velünk "
     "a hardverkonfigurációját."},
    {75, "Az eltávolító észlelte, hogy a(z) __PRODUCT_NAME__ jelenleg fut."},
    {76,
     "Zárja be most az összes példányát, majd kattintson az OK gombra a folytatáshoz, vagy a Mégse gombra a "
     "kilépéshez."},
    {77, "Az eltávolító észlelte, hogy a(z) __PRODUCT_NAME__ jelenleg fut."},
    {78,
     "Zárja be most az összes példányát, majd kattintson az OK gombra a folytatáshoz, vagy a Mégse gombra a "
     "kilépéshez."},
    {79, "Sikeres eltávolítás!"},
    {80, "Az eltávolítás sikertelen!"},
    {81, "Kb. XXX másodperc van hátra"},
    {82, "Köszönjük, hogy a(z) __PRODUCT_NAME__ programot használja."},
    {83, "További alkalmazások, amelyek tetszhetnek Önnek"},
    {84,
     "Töltsön le nagy sebességgel 1080p felbontású videókat a Netflix, az Amazon és több mint 1000 további "
     "streamingszolgáltatás kínálatából."},
    {85, "Játsszon le bármilyen lemezt, helyi és streamelt videót. Rendszerezze film- és zenetárát."},
    {86, "Javítsa a videominőséget, és növelje a felbontást MI-technológiával."},
    {87,
     "Teljes körű megoldások DVD/Blu-ray/UHD lemezek biztonsági mentéséhez, konvertálásához és "
     "készítéséhez."},
    {88, "Javítsa a video- és hangminőséget, és növelje a videó felbontását MI-technológiával."},
    {89,
     "A(z) __PRODUCT_NAME__ telepítéséhez jóvá kell hagynia a műveletet: válassza az „Igen” gombot a "
     "Felhasználói fiókok felügyelete (UAC) párbeszédpanelen. "},
    {90,
     "A(z) __PRODUCT_NAME__ kizárólag a telepítési fájlokhoz fér hozzá, és csak azokat menti. Ez "
     "biztonságos."},
    {91, "Szeretné most folytatni a(z) __PRODUCT_NAME__ telepítését?"},
    {92, "Biztosan megszakítja a folyamatot? Ebben az esetben a telepítés leáll."},
    {93, "A(z) __PRODUCT_NAME__ telepítése nem sikerült. Kérjük, próbálja újra."},
};
}  // namespace

// Several texts behind this view are tied by grammar or share a word. "Elfogadom" in key 2 takes
// an object, so key 3 ends in "-t"; "Csatlakozom" in key 7 wants "-hoz", so key 8 ends in
// "programhoz". Another verb in key 2 or 7 can need another ending in its partner. Where a name is
// fixed, as in keys 13 and 31, the article is plain "a", and a name starting with a vowel would
// need "az". Keys 24, 38 and 59 all read "Eltávolítás", while French has "Désinstaller" for the
// first two and "Supprimer" for the third.
StringTableView Hungarian() {
    // The size of the array passed here is deduced from its initializers, so an entry added at the
    // end, with key 94, needs no other edit in this file. The array declaration does not check the
    // numbers: two entries with key 59, or a skipped 60, would be accepted there, so the run from
    // 0 to 93 has to be kept by hand. When copying quoted words between languages, mind the
    // closing mark: Hungarian writes „Igen” with U+201D, German „Ja“ with U+201C, and the two are
    // easy to mix up on screen.
    return StringTableView(kTableHu);
}

}  // namespace lm::strings
