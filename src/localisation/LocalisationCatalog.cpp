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
        std::lock_guard<std::mutex> hold(m_lock);
        if (!productName.empty() && !m_productNameSet) {
            m_productName = productName;
            m_productNameSet = true;
        }
        m_current.clear();
        m_english.clear();
        for (const StringEntry& entry : strings::English()) {
            m_english[entry.key] = entry.Text();
            m_current[entry.key] = m_english[entry.key];
        }
        // Later entries win, and keys the table lacks keep their English text.
        for (const StringEntry& entry : StringTable(row.table))
            m_current[entry.key] = entry.Text();
        m_row = &row;
    }
    WriteLog("Language is %s, id = %d", row.logLabel, languageId);
}

std::wstring LocalisationCatalog::Lookup(const TextMap& texts, int key) const {
    std::lock_guard<std::mutex> hold(m_lock);
    auto found = texts.find(key);
    if (found == texts.end())
        return kNotFound;
    return ReplaceAll(found->second, kProductPlaceholder, m_productName);
}

std::wstring LocalisationCatalog::GetString(int key) const {
    return Lookup(m_current, key);
}

std::wstring LocalisationCatalog::GetEnglishString(int key) const {
    return Lookup(m_english, key);
}

int LocalisationCatalog::LangMetric(int index) const {
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_row || index < 0 || index >= kLangMetricCount)
        return 0;
    return m_row->metrics[static_cast<size_t>(index)];
}

std::string LocalisationCatalog::LanguageName() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_row ? m_row->name : "English";
}

std::string LocalisationCatalog::LanguageCode() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_row ? m_row->code : "ENU";
}

std::wstring LocalisationCatalog::ProductName() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_productName;
}

}  // namespace lm
