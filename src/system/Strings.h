// Small string helpers shared by every subsystem.
#pragma once

#include <cstdarg>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// printf-style format checking that matches the C library in use (MinGW's
// ANSI stdio in the Windows build, so %lld and %zu are checked the same way).
#if defined(__MINGW32__)
#define LM_PRINTF(fmt, args) __attribute__((format(gnu_printf, fmt, args)))
#else
#define LM_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#endif

namespace lm {

// printf into a std::string (narrow format, as the log texts use).
std::string StrFormat(const char* format, ...) LM_PRINTF(1, 2);
std::string StrFormatV(const char* format, va_list args);

// Fills a positional template: "%1%", "%2%", ... stand for the values in
// order (each may appear any number of times), "%%" for a percent sign. Any
// other "%" is copied as it is, and so is a position with no value.
std::string FillTemplate(std::string_view pattern, std::initializer_list<std::string_view> values);

// The parts of `text` between the separators, empty parts kept: "a,,b" gives
// "a", "", "b"; an empty text gives one empty part.
std::vector<std::string> SplitString(const std::string& text, char separator);

// Replaces every occurrence from left to right, continuing after each inserted
// replacement (so a replacement that contains the searched text is not re-scanned).
std::string ReplaceAll(std::string text, const std::string& find, const std::string& replacement);
std::wstring ReplaceAll(std::wstring text, const std::wstring& find, const std::wstring& replacement);

// The text with A-Z turned into a-z and every other byte kept (protocol names,
// host names, hex digits: never a locale's rules).
std::string AsciiLower(std::string text);

// UTF-8 into the platform's wide text (UTF-16 with surrogate pairs where
// wchar_t has 16 bits, UTF-32 where it has 32). A malformed, overlong or
// surrogate sequence becomes one U+FFFD per bad byte, as the decoders of
// Windows do, so no input is dropped silently.
std::wstring WideFromUtf8(std::string_view text);

}  // namespace lm
