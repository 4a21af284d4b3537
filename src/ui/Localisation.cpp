/*
 * Answers with constants whatever the arguments; no state is kept, so the order of calls does not
 * matter.
 */
#include "ui/Localisation.h"

namespace lm {

int SelectLanguage(const std::wstring&, int) { return 1; }
std::wstring GetString(int) { return L"UnKnow"; }
std::wstring GetEnglishString(int) { return L"UnKnow"; }
int LangMetric(int) { return 0; }
std::string GetLanguageName() { return "English"; }
std::string GetLanguageCode() { return "ENU"; }
bool IsJapaneseSystem() { return false; }

}  // namespace lm
