#include "system/Strings.h"

#include <cstdio>
#include <vector>

namespace lm {

std::string StrFormatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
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
        while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9' && end - i < 4)
            index = index * 10 + static_cast<size_t>(pattern[end++] - '0');
        if (end > i && end < pattern.size() && pattern[end] == '%' && index >= 1 && index <= values.size()) {
            out.append(values.begin()[index - 1]);
            i = end + 1;
        } else {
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
        parts.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            return parts;
        begin = end + 1;
    }
}

namespace {
template <typename S>
S ReplaceAllImpl(S text, const S& find, const S& replacement) {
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
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace lm
