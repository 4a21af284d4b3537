/*
 * Finds the spoken name of a picture-only control in a constant table with one row per language
 * and one column per AccessibleLabel value. The lookup goes through the rows from the top and
 * takes the first whose code matches exactly, upper case included. Nothing changes at run time, so
 * threads can call it at the same moment.
 */
#include "ui/setup/AccessibleNames.h"

namespace lm {

namespace {

struct LabelRow {
    const char* code;
    // The order has to match the enumerators of AccessibleLabel, because the enumerator's value is
    // the index into this array.
    const wchar_t* texts[5];  // Close, Minimize, Browse, InstallFolder, Progress
};

constexpr LabelRow kRows[] = {
    {"ENU", {L"Close", L"Minimize", L"Browse", L"Installation folder", L"Progress"}},
    {"GER", {L"Schließen", L"Minimieren", L"Durchsuchen", L"Installationsordner", L"Fortschritt"}},
    {"FRA", {L"Fermer", L"Réduire", L"Parcourir", L"Dossier d'installation", L"Progression"}},
    {"ESP", {L"Cerrar", L"Minimizar", L"Examinar", L"Carpeta de instalación", L"Progreso"}},
    {"ITA", {L"Chiudi", L"Riduci a icona", L"Sfoglia", L"Cartella di installazione", L"Avanzamento"}},
    {"BRA", {L"Fechar", L"Minimizar", L"Procurar", L"Pasta de instalação", L"Progresso"}},
    {"NLD", {L"Sluiten", L"Minimaliseren", L"Bladeren", L"Installatiemap", L"Voortgang"}},
    {"SVE", {L"Stäng", L"Minimera", L"Bläddra", L"Installationsmapp", L"Förlopp"}},
    {"NOR", {L"Lukk", L"Minimer", L"Bla gjennom", L"Installasjonsmappe", L"Fremdrift"}},
    {"POL", {L"Zamknij", L"Minimalizuj", L"Przeglądaj", L"Folder instalacji", L"Postęp"}},
    {"CSY", {L"Zavřít", L"Minimalizovat", L"Procházet", L"Instalační složka", L"Průběh"}},
    {"HUN", {L"Bezárás", L"Kis méret", L"Tallózás", L"Telepítési mappa", L"Folyamat"}},
    {"RUS", {L"Закрыть", L"Свернуть", L"Обзор", L"Папка установки", L"Ход выполнения"}},
    {"JPN", {L"閉じる", L"最小化", L"参照", L"インストール先フォルダー", L"進行状況"}},
    {"CHS", {L"关闭", L"最小化", L"浏览", L"安装文件夹", L"进度"}},
    {"CHT", {L"關閉", L"最小化", L"瀏覽", L"安裝資料夾", L"進度"}},
};

}  // namespace

std::wstring AccessibleLabelText(AccessibleLabel label, const std::string& languageCode) {
    const size_t column = static_cast<size_t>(label);
    for (const LabelRow& row : kRows) {
        if (languageCode == row.code)
            return row.texts[column];
    }
    // Row 0 has to stay English, since an empty or unlisted code ends here: "DAN" with Browse
    // (column 2) gives "Browse".
    return kRows[0].texts[column];
}

}  // namespace lm
