// The texts of the chosen language, looked up by key. One process-wide
// catalog serves the free functions of Localisation.h; tests make their own.
//
// The window thread, the download thread and the painters all look texts
// up, so every member is guarded by one lock and every lookup returns its
// text by value: a returned text stays valid however other threads use the
// catalog afterwards, so no per-key result cache is needed to keep it alive.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "localisation/LocalisationLanguages.h"

namespace lm {

class LocalisationCatalog {
public:
    // Sets the product name if one is given and none was set before; fills
    // both maps from the English table; lays the table of the row for
    // `languageId` over the current map in table order; takes over the row's
    // name, code and metrics and logs its line. `languageId` is used as given:
    // the system language and the debug override are the caller's business.
    void Select(const std::wstring& productName, int languageId);

    // The current language's text with every "__PRODUCT_NAME__" replaced by
    // the product name; "UnKnow" for a key the map does not hold (all keys
    // before the first Select).
    std::wstring GetString(int key) const;
    // The same over the English texts.
    std::wstring GetEnglishString(int key) const;

    // Metric 0 to 5 of the chosen row; 0 before Select or for another index.
    int LangMetric(int index) const;
    std::string LanguageName() const;  // "English" until Select
    std::string LanguageCode() const;  // "ENU" until Select
    std::wstring ProductName() const;  // "Demo" until a name is set

private:
    using TextMap = std::map<int, std::wstring>;

    std::wstring Lookup(const TextMap& texts, int key) const;

    mutable std::mutex lock_;
    TextMap current_;
    TextMap english_;
    std::wstring productName_ = L"Demo";
    bool productNameSet_ = false;
    const LanguageRow* row_ = nullptr;
};

}  // namespace lm
