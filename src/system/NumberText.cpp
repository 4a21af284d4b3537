/*
 * Reads numbers out of text at a position and formats numbers, sizes and durations as text. Each
 * ScanNumber skips leading white space and changes *pos and *value only on success, so a caller
 * can try another reading from the same place. The integer forms share ScanMagnitude and differ in
 * their limits and in how they apply the sign. The float form checks the grammar first and leaves
 * the conversion to strtof.
 */
#include "system/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "system/Strings.h"

namespace lm {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t SkipSpace(std::string_view text, size_t i) {
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return i;
}

// Sign and digits; false without digits or above `limit`.
bool ScanMagnitude(std::string_view text, size_t* pos, uint64_t positiveLimit, uint64_t negativeLimit,
                   bool* negative, uint64_t* magnitude) {
    size_t i = SkipSpace(text, *pos);
    *negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        *negative = text[i++] == '-';
    const uint64_t limit = *negative ? negativeLimit : positiveLimit;
    const size_t first = i;
    uint64_t result = 0;
    bool overflow = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Tests before multiplying, so result never passes the limit. With limit 2147483647 and
        // result 214748364, digit 7 gives (2147483640) / 10 = 214748364 and is accepted; digit 8
        // gives 214748363 and overflows.
        if (result > (limit - digit) / 10)
            overflow = true;
        else
            result = result * 10 + digit;
    }
    if (i == first || overflow)
        return false;
    *pos = i;
    *magnitude = result;
    return true;
}

// A minus sign is accepted and wraps: "-1" read as uint32_t gives 4294967295, while "-4294967296"
// is out of range and fails.
template <typename T>
bool ScanUnsigned(std::string_view text, size_t* pos, T* value) {
    constexpr uint64_t kMax = std::numeric_limits<T>::max();
    bool negative = false;
    uint64_t magnitude = 0;
    if (!ScanMagnitude(text, pos, kMax, kMax, &negative, &magnitude))
        return false;
    *value = negative ? static_cast<T>(0u - static_cast<T>(magnitude)) : static_cast<T>(magnitude);
    return true;
}

}  // namespace

bool ScanNumber(std::string_view text, size_t* pos, int32_t* value) {
    bool negative = false;
    uint64_t magnitude = 0;
    constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
    // The negative side reaches one further, so "-2147483648" is read; negating in 64 bits keeps
    // that magnitude representable.
    if (!ScanMagnitude(text, pos, kMax, kMax + 1, &negative, &magnitude))
        return false;
    *value =
        negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
    return true;
}

bool ScanNumber(std::string_view text, size_t* pos, uint32_t* value) {
    return ScanUnsigned(text, pos, value);
}

bool ScanNumber(std::string_view text, size_t* pos, uint64_t* value) {
    return ScanUnsigned(text, pos, value);
}

bool ScanNumber(std::string_view text, size_t* pos, float* value) {
    // The streams' grammar: sign, digits with an optional point, an exponent
    // with digits. No "inf", "nan" or hexadecimal forms.
    size_t i = SkipSpace(text, *pos);
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i)
            ++digits;
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, "." does not.
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const size_t exponent = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        // A started exponent must have digits: "1e" fails as a whole and is not read as 1.
        if (i == exponent)
            return false;
    }
    const std::string number(text.substr(start, i - start));
    char* end = nullptr;
    const float read = std::strtof(number.c_str(), &end);
    // Refuses text that strtof did not consume entirely, and values too large for a float, such as
    // "1e39".
    if (end != number.c_str() + number.size() || std::isinf(read))
        return false;
    *pos = i;
    *value = read;
    return true;
}

// Nine significant digits let any finite float be read back unchanged; 0.1f becomes "0.100000001".
std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.*g", std::numeric_limits<float>::max_digits10,
                  static_cast<double>(value));
    return text;
}

namespace {
constexpr int64_t kMegabyte = 1048576;
constexpr int64_t kKilobyte = 1024;
}  // namespace

// The bounds are exclusive: 1048576 gives "1024.00KB" and 1024 gives "1024Byte".
std::string SizeText(int64_t bytes) {
    if (bytes > kMegabyte)
        return StrFormat("%.2fMB", static_cast<double>(bytes) / kMegabyte);
    if (bytes > kKilobyte)
        return StrFormat("%.2fKB", static_cast<double>(bytes) / kKilobyte);
    return StrFormat("%dByte", static_cast<int>(bytes));
}

// Hours are not wrapped into days: 3725 gives "01:02:05" and 360000 gives "100:00:00". A negative
// duration gives an empty text.
std::string DurationText(int32_t seconds) {
    if (seconds < 0)
        return {};
    return StrFormat("%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                     static_cast<int>((seconds % 3600) / 60), static_cast<int>(seconds % 60));
}

}  // namespace lm
