/*
 * Formats, fills, splits, replaces, lowers and decodes text, each function building its result
 * from its arguments and keeping nothing between calls. StrFormat only wraps StrFormatV, and both
 * ReplaceAll overloads share one template. WideFromUtf8 works in three steps: SequenceLength
 * classifies the lead byte, the loop gathers and checks the rest, and AppendCodePoint writes the
 * result in the platform's wchar_t width.
 */
#include "system/Strings.h"

#include <cstdio>
#include <vector>

namespace lm {

std::string StrFormatV(const char* format, va_list args) {
    va_list copy;
    // Measuring uses up an argument list, and the text is printed in a second pass, so the first
    // one runs on a copy.
    va_copy(copy, args);
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Zero is an empty text, a negative size a formatting error; both give an empty string.
    if (size <= 0)
        return {};
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(size));
}

std::string StrFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = StrFormatV(format, args);
    va_end(args);
    return result;
}

std::string FillTemplate(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size() + 16 * values.size());
    size_t i = 0;
    while (i < pattern.size()) {
        const size_t percent = pattern.find('%', i);
        if (percent == std::string_view::npos)
            break;
        out.append(pattern, i, percent - i);
        i = percent + 1;
        if (i < pattern.size() && pattern[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        size_t end = i;
        size_t index = 0;
        // At most four digits are read, so `index` stays below 10000 and cannot overflow.
        while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9' && end - i < 4)
            index = index * 10 + static_cast<size_t>(pattern[end++] - '0');
        if (end > i && end < pattern.size() && pattern[end] == '%' && index >= 1 && index <= values.size()) {
            // Values go straight to the output and are not scanned, so a '%' inside one is
            // harmless.
            out.append(values.begin()[index - 1]);
            i = end + 1;
        } else {
            // Only the percent sign is copied and scanning goes on right behind it, so a later '%'
            // may still open a position: with two values, "%3%1%" gives "%3" and then the first
            // value.
            out += '%';
        }
    }
    out.append(pattern, i, std::string_view::npos);
    return out;
}

std::vector<std::string> SplitString(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t begin = 0;
    for (;;) {
        size_t end = text.find(separator, begin);
        // After a trailing separator `begin` equals the text's size, which substr allows, and the
        // last part is empty.
        parts.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            return parts;
        begin = end + 1;
    }
}

namespace {
template <typename S>
S ReplaceAllImpl(S text, const S& find, const S& replacement) {
    // An empty search text is found at every position, so the loop below would never end.
    if (find.empty())
        return text;
    for (size_t pos = text.find(find); pos != S::npos; pos = text.find(find, pos + replacement.size())) {
        text.replace(pos, find.size(), replacement);
    }
    return text;
}
}  // namespace

std::string ReplaceAll(std::string text, const std::string& find, const std::string& replacement) {
    return ReplaceAllImpl(std::move(text), find, replacement);
}

std::wstring ReplaceAll(std::wstring text, const std::wstring& find, const std::wstring& replacement) {
    return ReplaceAllImpl(std::move(text), find, replacement);
}

std::string AsciiLower(std::string text) {
    for (char& c : text) {
        // Plain range tests leave the bytes of multi-byte UTF-8 characters alone.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence that `lead` starts and the bits it carries; 0 for a
// byte that cannot start one.
int SequenceLength(unsigned char lead, char32_t* bits) {
    if (lead < 0x80) {
        *bits = lead;
        return 1;
    }
    // C0 and C1 are left out: they could only start overlong forms of values below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        *bits = lead & 0x1Fu;
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        *bits = lead & 0x0Fu;
        return 3;
    }
    // F5 and above would lie past 0x10FFFF. F4 can still exceed it, so the caller checks the
    // finished value.
    if (lead >= 0xF0 && lead <= 0xF4) {
        *bits = lead & 0x07u;
        return 4;
    }
    return 0;
}

void AppendCodePoint(char32_t code, std::wstring* out) {
    if constexpr (sizeof(wchar_t) == 2) {
        if (code >= 0x10000) {
            // U+1F600 becomes 0xF600 here, whose upper bits give D83D and lower ten bits DE00.
            code -= 0x10000;
            out->push_back(static_cast<wchar_t>(0xD800 + (code >> 10)));
            out->push_back(static_cast<wchar_t>(0xDC00 + (code & 0x3FF)));
            return;
        }
    }
    out->push_back(static_cast<wchar_t>(code));
}
}  // namespace

std::wstring WideFromUtf8(std::string_view text) {
    // Smallest value allowed for each sequence length, used as the index; anything lower is
    // overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::wstring out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        char32_t code = 0;
        const int length = SequenceLength(static_cast<unsigned char>(text[at]), &code);
        bool whole = length > 0 && at + static_cast<size_t>(length) <= text.size();
        // Each following byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and then 0x20AC.
        // The first byte not of the form 10xxxxxx ends the loop.
        for (int i = 1; whole && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + static_cast<size_t>(i)]);
            whole = (next & 0xC0u) == 0x80u;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (!whole || code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            AppendCodePoint(kReplacement, &out);
            // Only one byte is skipped, so a good character behind a broken lead survives: C3 41
            // gives U+FFFD and then "A".
            ++at;
            continue;
        }
        AppendCodePoint(code, &out);
        at += static_cast<size_t>(length);
    }
    return out;
}

}  // namespace lm
