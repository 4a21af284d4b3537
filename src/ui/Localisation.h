// Every text the user sees, by key, in the language of the system.
// (Interface fixed; the string tables are being filled in.)
#pragma once

#include <string>

namespace lm {

// Chooses the language (0: the system's; the debug file may override it) and
// sets the product name once. Returns 1.
int SelectLanguage(const std::wstring& productName, int languageId);

// Text of a key in the chosen language with the product name filled in;
// "UnKnow" for a key the table does not hold.
std::wstring GetString(int key);
std::wstring GetEnglishString(int key);

// Layout metric 0..5 of the chosen language; 0 before the choice.
int LangMetric(int index);

// "English" / "ENU" until a language is chosen; the code goes into the statistics.
std::string GetLanguageName();
std::string GetLanguageCode();

// The system's primary language is Japanese (ignores the debug override).
bool IsJapaneseSystem();

}  // namespace lm
