// The seventeen language rows: which system language identifiers select
// which string table, and what goes with it (the log line, the name and
// code for the statistics, the setup window's per-language widths). Pure
// data and a pure choice, so the choice is testable without a system.
#pragma once

#include <array>

#include "localisation/strings/StringTables.h"

namespace lm {

// Number of layout metrics per row: M0 to M4 are pixel widths of the setup
// window (Accept check box, licence link, Join check box, programme link, main
// button); the sixth is 180 everywhere and unused.
constexpr int kLangMetricCount = 6;

struct LanguageRow {
    const char* logLabel;  // logged as "Language is <logLabel>, id = <identifier>"
    const char* name;      // "Spanish"
    const char* code;      // "ESP", goes into the statistics
    Language table;
    std::array<int, kLangMetricCount> metrics;
};

// The row for a full language identifier: its primary language (low 10 bits)
// decides; for Chinese (0x04) the sub-language (identifier >> 10) 2 means
// Simplified and anything else Traditional; an unlisted language is English.
const LanguageRow& LanguageRowFor(int languageId);

}  // namespace lm
