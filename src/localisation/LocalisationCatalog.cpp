/*
 * Builds two key-to-text maps from the string tables and answers lookups from them under one lock.
 * Select fills both maps from the English table, lays the chosen language over one of them and
 * remembers its row. Texts are stored with the product placeholder still in them, and it is
 * replaced at each lookup. Before the first Select the maps are empty and the row is null, so the
 * accessors fall back to fixed values.
 */
#include "localisation/LocalisationCatalog.h"

#include "system/Log.h"
#include "system/Strings.h"

namespace lm {

namespace {
const wchar_t kProductPlaceholder[] = L"__PRODUCT_NAME__";
const wchar_t kNotFound[] = L"UnKnow";
}  // namespace

void LocalisationCatalog::Select(const std::wstring& productName, int languageId) {
    const LanguageRow& row = LanguageRowFor(languageId);
    {
        // Held from the clearing to the new row, so that a lookup on another thread cannot meet
        // empty or half-filled maps.
        std::lock_guard<std::mutex> hold(lock_);
        if (!productName.empty() && !productNameSet_) {
            productName_ = productName;
            productNameSet_ = true;
        }
        current_.clear();
        english_.clear();
        for (const StringEntry& entry : strings::English()) {
            english_[entry.key] = entry.Text();
            current_[entry.key] = english_[entry.key];
        }
        // Later entries win, and keys the table lacks keep their English text.
        for (const StringEntry& entry : StringTable(row.table))
            current_[entry.key] = entry.Text();
        // Keeping the pointer is sound because the rows are constants with static storage.
        row_ = &row;
    }
    // Runs after the lock is released; it reads only constant row data and the argument. The
    // identifier is logged whole, in decimal: 0x0405 appears as 1029.
    WriteLog("Language is %s, id = %d", row.logLabel, languageId);
}

// `texts` is one of the two guarded maps; passing it by reference reads nothing, so taking the
// lock here is early enough.
std::wstring LocalisationCatalog::Lookup(const TextMap& texts, int key) const {
    std::lock_guard<std::mutex> hold(lock_);
    auto found = texts.find(key);
    if (found == texts.end())
        return kNotFound;
    // The result is built before the lock is released, because a later Select may clear the map
    // that `found` points into.
    return ReplaceAll(found->second, kProductPlaceholder, productName_);
}

std::wstring LocalisationCatalog::GetString(int key) const {
    return Lookup(current_, key);
}

std::wstring LocalisationCatalog::GetEnglishString(int key) const {
    return Lookup(english_, key);
}

int LocalisationCatalog::LangMetric(int index) const {
    std::lock_guard<std::mutex> hold(lock_);
    if (!row_ || index < 0 || index >= kLangMetricCount)
        return 0;
    return row_->metrics[static_cast<size_t>(index)];
}

std::string LocalisationCatalog::LanguageName() const {
    std::lock_guard<std::mutex> hold(lock_);
    return row_ ? row_->name : "English";
}

std::string LocalisationCatalog::LanguageCode() const {
    std::lock_guard<std::mutex> hold(lock_);
    return row_ ? row_->code : "ENU";
}

std::wstring LocalisationCatalog::ProductName() const {
    std::lock_guard<std::mutex> hold(lock_);
    return productName_;
}

}  // namespace lm
