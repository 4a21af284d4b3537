/*
 * Measures how wide each line of a wrapped text is, asking the caller's width function about every
 * piece. MeasureLineWidths grows a line greedily, by character or by word, and records its width
 * as it was before the piece that overflowed; BreaksBetweenCharacters answers which of the two
 * ways suits a text.
 */
#include "ui/kit/LineMeasure.h"

namespace lm {

namespace {

constexpr uint16_t kPrimaryChinese = 0x04;
constexpr uint16_t kPrimaryJapanese = 0x11;

std::vector<std::wstring> SplitAtBlanks(const std::wstring& text) {
    std::vector<std::wstring> words;
    size_t begin = 0;
    for (size_t blank; (blank = text.find(L' ', begin)) != std::wstring::npos; begin = blank + 1)
        words.push_back(text.substr(begin, blank - begin));
    // The last word has no blank after it. Doubled blanks give an empty word: "a  b" becomes a,
    // empty, b.
    words.push_back(text.substr(begin));
    return words;
}

}  // namespace

bool BreaksBetweenCharacters(const std::wstring& text, uint16_t langId) {
    const uint16_t primary = langId & 0x3FF;
    return text.find(L' ') == std::wstring::npos || primary == kPrimaryChinese || primary == kPrimaryJapanese;
}

std::vector<int> MeasureLineWidths(const std::wstring& text, int limit, bool betweenCharacters,
                                   const TextWidthFn& width) {
    if (width(text) <= limit)
        return {width(text)};
    std::vector<int> lines;
    std::wstring line;
    if (betweenCharacters) {
        for (wchar_t c : text) {
            std::wstring longer = line + c;
            // An empty line takes any character; otherwise one wider than the limit would first
            // record an empty line.
            if (!line.empty() && width(longer) > limit) {
                lines.push_back(width(line));
                longer.assign(1, c);
            }
            line = std::move(longer);
        }
    } else {
        for (const std::wstring& word : SplitAtBlanks(text)) {
            std::wstring longer = line.empty() ? word : line + L' ' + word;
            if (!line.empty() && width(longer) > limit) {
                lines.push_back(width(line));
                longer = word;
            }
            line = std::move(longer);
        }
    }
    lines.push_back(width(line));
    return lines;
}

}  // namespace lm
