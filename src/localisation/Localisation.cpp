// The process-wide catalog behind the free functions, and the two outside
// facts the language choice depends on: the system's language and the
// support staff's debug settings file.
#include "localisation/Localisation.h"

#include "config/DebugSettings.h"
#include "system/Platform.h"
#include "localisation/LocalisationCatalog.h"
#include "localisation/LocalisationLanguages.h"

namespace lm {

namespace {

LocalisationCatalog& Catalog() {
    // Never destroyed: painting and download threads may look texts up until
    // the process ends.
    static LocalisationCatalog* catalog = new LocalisationCatalog();
    return *catalog;
}

}  // namespace

int ResolveLanguageId(int languageId) {
    int id = (languageId & 0xFFFF) != 0 ? languageId : platform::SystemDefaultLangId();
    if (platform::PathExists(DebugSettingsPath())) {
        if (int forced = TestLanguageOverride(); forced != 0)
            id = forced;
    }
    return id;
}

int SelectLanguage(const std::wstring& productName, int languageId) {
    Catalog().Select(productName, ResolveLanguageId(languageId));
    return 1;
}

std::wstring GetString(int key) {
    return Catalog().GetString(key);
}

std::wstring GetEnglishString(int key) {
    return Catalog().GetEnglishString(key);
}

int LangMetric(int index) {
    return Catalog().LangMetric(index);
}

std::string GetLanguageName() {
    return Catalog().LanguageName();
}

std::string GetLanguageCode() {
    return Catalog().LanguageCode();
}

bool IsJapaneseSystem() {
    return LanguageRowFor(platform::SystemDefaultLangId()).table == Language::Japanese;
}

}  // namespace lm
