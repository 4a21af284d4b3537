// Decimal numbers read and written by the rules of the standard streams in the
// "C" locale, without the streams: setup.exe would otherwise carry the whole
// locale machinery (every facet, char and wchar_t) for a few conversions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lm {

// Reads a number at `*pos`: white space skipped, then an optional sign and
// decimal digits (for float also a fraction and an exponent). On success
// `*pos` is just after the number. False when there is no number or it does
// not fit the type; an unsigned type takes a minus sign by wrapping around,
// as the streams do.
bool ScanNumber(std::string_view text, size_t* pos, int32_t* value);
bool ScanNumber(std::string_view text, size_t* pos, uint32_t* value);
bool ScanNumber(std::string_view text, size_t* pos, uint64_t* value);
bool ScanNumber(std::string_view text, size_t* pos, float* value);

// A number with nothing but white space around it.
template <typename T>
bool ReadNumberText(std::string_view text, T* value) {
    size_t pos = 0;
    if (!ScanNumber(text, &pos, value))
        return false;
    return text.find_first_not_of(" \t\n\v\f\r", pos) == std::string_view::npos;
}

// A float with nine significant digits ("%.9g"), enough to read back the same value.
std::string FloatText(float value);

// Sizes and durations as the reports and the window show them; the maker's
// dashboards parse these exact texts (1,048,576 bytes is still "KB").
// v > 1,048,576: "%.2fMB"; v > 1024: "%.2fKB"; otherwise "%dByte".
std::string SizeText(int64_t bytes);
// "%02d:%02d:%02d" (hours not wrapped at 24); empty for a negative value.
std::string DurationText(int32_t seconds);

}  // namespace lm
