// How a text breaks into lines of at most `limit` pixels, for the static text
// control's line widths. The width of a piece of text comes from the caller
// (GDI on Windows, a fixed-pitch stand-in in tests).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lm {

using TextWidthFn = std::function<int(const std::wstring&)>;

// Chinese and Japanese texts break between any two characters, and so does a
// text without a blank; other texts break at blanks. `langId` is the system's
// default language identifier (the primary language is its low 10 bits).
bool BreaksBetweenCharacters(const std::wstring& text, uint16_t langId);

// The widths of the lines `text` takes at `limit` pixels: one width when it
// fits. Breaking between characters, a character that overflows starts the
// next line (a single character wider than the limit keeps a line of its own);
// breaking at blanks, words separated by single blanks fill each line, with a
// blank before every word but a line's first.
std::vector<int> MeasureLineWidths(const std::wstring& text, int limit, bool betweenCharacters,
                                   const TextWidthFn& width);

}  // namespace lm
