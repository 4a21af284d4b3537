// Every text the user sees, by key, in the language of the system. The
// language is chosen once at start (SelectLanguage); from then on any thread
// asks for a text by key and gets it with the product's name filled in. The
// chosen language also gives the setup window's per-language widths and the
// language code recorded in the statistics.
#pragma once

#include <string>

namespace lm {

// Chooses the language (0: the system's; the debug file may override it) and
// sets the product name once (the first non-empty name wins; "Demo" before).
// Logs "Language is ..., id = <identifier>". Returns 1.
int SelectLanguage(const std::wstring& productName, int languageId);

// The identifier SelectLanguage works with: `languageId`, or the system's
// default language when its low 16 bits are 0; then a non-zero
// "setup_test_language" of the debug settings file replaces it, but only
// when that file exists.
int ResolveLanguageId(int languageId);

// Text of a key (0 to 93) in the chosen language with the product name filled
// in; "UnKnow" for a key the table does not hold and before the choice. Safe
// from any thread; the text is the caller's copy.
std::wstring GetString(int key);
// The same text in English.
std::wstring GetEnglishString(int key);

// Layout metric 0..5 of the chosen language; 0 before the choice or for
// another index.
int LangMetric(int index);

// "English" / "ENU" until a language is chosen; the code goes into the statistics.
std::string GetLanguageName();
std::string GetLanguageCode();

// The system's primary language is Japanese (ignores the debug override).
bool IsJapaneseSystem();

}  // namespace lm
