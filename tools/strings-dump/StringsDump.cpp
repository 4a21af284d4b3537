// Writes every string table as a Markdown table "key | English | translation"
// into OUTPUT_DIR/<tag>.md for proof-readers, in key order with the text a
// user reads: keys a table lacks are marked as showing English, and a key
// given twice shows both entries, the later one winning.
// Usage: strings_dump OUTPUT_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "system/Platform.h"
#include "system/Strings.h"
#include "localisation/strings/StringTables.h"

namespace {

using lm::Language;

// A table cell: the vendor host as a marker, no-break spaces visible, pipes escaped.
std::string Cell(const std::wstring& text) {
    std::wstring shown =
        lm::ReplaceAll(text, lm::platform::AnsiToWide(LUMETRA_VENDOR_HOST), L"{VENDOR_HOST}");
    shown = lm::ReplaceAll(shown, L"\u00A0", L"&nbsp;");
    shown = lm::ReplaceAll(shown, L"|", L"\\|");
    shown = lm::ReplaceAll(shown, L"__PRODUCT_NAME__", L"`__PRODUCT_NAME__`");  // not bold in Markdown
    if (!shown.empty() && shown.back() == L' ')
        shown.back() = L'\u2423';  // visible trailing blank
    return lm::platform::WideToAnsi(shown);
}

bool WriteTable(const std::filesystem::path& folder, Language language,
                const std::map<int, std::wstring>& english) {
    std::map<int, std::vector<std::wstring>> entries;
    for (const lm::StringEntry& entry : lm::StringTable(language))
        entries[entry.key].push_back(entry.Text());

    std::filesystem::path file = folder / (std::string(lm::LanguageTag(language)) + ".md");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "# " << lm::LanguageTitle(language) << " (" << lm::LanguageTag(language) << ")\n\n"
        << lm::StringTable(language).size()
        << " entries. `__PRODUCT_NAME__` becomes the product's name and `XXX` "
        << "a number of seconds when shown; {VENDOR_HOST} stands for the vendor's web-site host; `&nbsp;` is "
           "a "
        << "no-break space and \u2423 a trailing blank.\n\n"
        << "| key | English | translation |\n|---|---|---|\n";
    for (const auto& [key, text] : english) {
        auto found = entries.find(key);
        if (found == entries.end()) {
            out << "| " << key << " | " << Cell(text) << " | *(not in this table: English is shown)* |\n";
            continue;
        }
        const std::vector<std::wstring>& given = found->second;
        for (size_t i = 0; i < given.size(); ++i) {
            out << "| " << key << " | " << Cell(text) << " | " << Cell(given[i]);
            if (given.size() > 1)
                out << (i + 1 < given.size() ? " *(replaced by the next entry)*" : "");
            out << " |\n";
        }
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "strings_dump: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: strings_dump OUTPUT_DIR\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "strings_dump: cannot create %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    std::map<int, std::wstring> english;
    for (const lm::StringEntry& entry : lm::StringTable(Language::English))
        english[entry.key] = entry.Text();
    bool ok = true;
    for (Language language : lm::kAllLanguages)
        ok = WriteTable(folder, language, english) && ok;
    std::printf("strings_dump: %zu tables written to %s\n", std::size(lm::kAllLanguages), argv[1]);
    return ok ? 0 : 1;
}
