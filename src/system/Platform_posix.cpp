// POSIX answers for the native build of the portable core. The user's folders
// live under $LUMETRA_HOME (tests point it at a scratch folder) or $HOME.
#include "system/Platform.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwctype>
#include <fstream>

namespace lm::platform {

uint32_t TickCount() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The sum is made in 64 bits and the cast keeps the low 32, which gives the wrap: 5 s and
    // 250,000,000 ns become 5250.
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1000000);
}

uint32_t ActiveTickCount() {
    return TickCount();  // CLOCK_MONOTONIC leaves out the time suspended
}

namespace {

std::wstring HomeBase() {
    const char* home = std::getenv("LUMETRA_HOME");
    // An empty LUMETRA_HOME counts as unset. With neither variable set the result is empty, and
    // the folder functions below pass that on.
    if (!home || !*home)
        home = std::getenv("HOME");
    return home ? AnsiToWide(home) : std::wstring();
}

struct LocaleId {
    const char* prefix;
    uint16_t langId;
};

// Locale names to Windows language ids, most specific first.
constexpr LocaleId kLocales[] = {
    {"zh_CN", 0x0804}, {"zh_SG", 0x1004}, {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh", 0x0804},
    {"pt_BR", 0x0416}, {"pt", 0x0816},    {"ca", 0x0403},    {"cs", 0x0405},    {"de", 0x0407},
    {"es", 0x0C0A},    {"fr", 0x040C},    {"hu", 0x040E},    {"it", 0x0410},    {"ja", 0x0411},
    {"ko", 0x0412},    {"nl", 0x0413},    {"nb", 0x0414},    {"no", 0x0414},    {"pl", 0x0415},
    {"ru", 0x0419},    {"sv", 0x041D},    {"en", 0x0409},
};

std::string Trim(const std::string& text) {
    // Text of white space only becomes empty. Stripping "\r" lets files with Windows line ends
    // read the same.
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

uint16_t SystemDefaultLangId() {
    // Base 0 lets the override be written either way: "0x0407" and "1031" both give German.
    if (const char* forced = std::getenv("LUMETRA_LANGID"); forced && *forced)
        return static_cast<uint16_t>(std::strtoul(forced, nullptr, 0));
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        // The first prefix that matches wins, so "zh_TW.UTF-8" has to meet "zh_TW" before the
        // plain "zh", while "de_AT" falls to "de".
        for (const LocaleId& locale : kLocales) {
            if (std::strncmp(value, locale.prefix, std::strlen(locale.prefix)) == 0)
                return locale.langId;
        }
        // The first variable that is not empty decides even when its locale is unknown: LC_ALL=C
        // gives English and LANG is not read.
        return 0x0409;
    }
    return 0x0409;
}

std::wstring DocumentsFolder() {
    std::wstring base = HomeBase();
    // An empty base is returned as it is; appending to it would name "/Documents" at the root of
    // the file system.
    return base.empty() ? base : base + L"/Documents";
}

std::wstring AppDataFolder() {
    std::wstring base = HomeBase();
    return base.empty() ? base : base + L"/.config";
}

std::wstring DownloadsFolder() {
    std::wstring base = HomeBase();
    return base.empty() ? base : base + L"/Downloads";
}

std::wstring TempFolder() {
    const char* dir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so the text is never empty and back() below has a character
    // to look at.
    std::wstring path = AnsiToWide(dir && *dir ? dir : "/tmp");
    if (path.back() != kPathSep)
        path += kPathSep;
    return path;
}

std::wstring ModuleFilePath() {
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return {};
    // readlink writes no terminator, so the string is built from the returned length.
    return AnsiToWide(std::string(buffer, static_cast<size_t>(length)));
}

uint32_t CurrentProcessId() {
    return static_cast<uint32_t>(getpid());
}

int ReadProfileInt(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                   int fallback) {
    std::ifstream in(WideToAnsi(file));
    if (!in)
        return fallback;
    const std::string wantSection = WideToAnsi(section);
    const std::string wantKey = WideToAnsi(key);
    bool inSection = false;
    std::string line;
    // The first matching key ends the search. Sections and keys are compared without regard to
    // case, and a section that appears twice is searched in both places.
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            // For "[ Main ]" the bracket closes at 7, so substr(1, 6) gives " Main ", trimmed to
            // "Main". A header without a closing bracket ends the current section and opens none.
            inSection =
                close != std::string::npos && EqualNoCase(Trim(line.substr(1, close - 1)), wantSection);
            continue;
        }
        // Only the first equals sign divides key from value, so a value may contain others.
        size_t equals = line.find('=');
        if (!inSection || equals == std::string::npos)
            continue;
        if (!EqualNoCase(Trim(line.substr(0, equals)), wantKey))
            continue;
        // Like GetPrivateProfileInt: the leading decimal digits count, anything else reads as 0.
        return static_cast<int>(std::strtol(Trim(line.substr(equals + 1)).c_str(), nullptr, 10));
    }
    return fallback;
}

FILE* OpenFile(const std::wstring& path, const char* mode) {
    std::string narrowMode;
    // Drops the text flag: "rt" becomes "r", while a "b" is passed on.
    for (const char* c = mode; *c; ++c) {
        if (*c != 't')
            narrowMode += *c;  // no text translation on POSIX
    }
    return std::fopen(WideToAnsi(path).c_str(), narrowMode.c_str());
}

bool PathExists(const std::wstring& path) {
    struct stat st {};
    return stat(WideToAnsi(path).c_str(), &st) == 0;
}

bool FileSize(const std::wstring& path, uint64_t* size) {
    struct stat st {};
    if (stat(WideToAnsi(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    *size = static_cast<uint64_t>(st.st_size);
    return true;
}

bool FreeBytesAt(const std::wstring& folder, uint64_t* bytes) {
    struct statvfs fs {};
    // f_bavail leaves out the blocks reserved for the superuser, and it counts in units of
    // f_frsize, not f_bsize.
    if (statvfs(WideToAnsi(folder).c_str(), &fs) != 0)
        return false;
    *bytes = static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
    return true;
}

bool IsDirectory(const std::wstring& path) {
    struct stat st {};
    return stat(WideToAnsi(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectory(const std::wstring& path) {
    if (mkdir(WideToAnsi(path).c_str(), 0755) == 0)
        return true;
    // The existing name may be a plain file, hence the second test. errno is read first because
    // the stat inside IsDirectory can change it.
    return errno == EEXIST && IsDirectory(path);
}

bool RemoveFile(const std::wstring& path) {
    return unlink(WideToAnsi(path).c_str()) == 0;
}

bool ReplaceFileWith(const std::wstring& from, const std::wstring& to) {
    // rename replaces an existing target in one step, but fails when the two paths are on
    // different file systems.
    return std::rename(WideToAnsi(from).c_str(), WideToAnsi(to).c_str()) == 0;
}

std::string WideToAnsi(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        // Each wide character is taken as one code point and written as one to four UTF-8 bytes:
        // 0x20AC takes the three-byte branch and becomes E2 82 AC.
        auto c = static_cast<uint32_t>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::wstring AnsiToWide(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many bytes follow: 110 one, 1110 two, 11110 three. A
        // continuation byte in this place gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A bad lead byte or a sequence cut off by the end of the text becomes one replacement
        // character. This test also keeps text[i + k] below in range.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out += L'\uFFFD';
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: with two extra bytes it is 0x0F, so E2 leaves 2,
        // and 82 AC then build 0x20AC.
        uint32_t code = extra == 0 ? c : (c & (0x3F >> extra));
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Only the lead byte is skipped, so the bytes after it are read afresh: C3 41 gives a
            // replacement character and then "A".
            out += L'\uFFFD';
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string WideToOem(const std::wstring& text) {
    // There is no separate OEM code page here, so the result is UTF-8 as well.
    return WideToAnsi(text);
}

std::wstring ToLower(const std::wstring& text) {
    std::wstring out(text);
    // Maps one character to one character, so the length stays the same; towlower follows the C
    // locale set for the process.
    for (wchar_t& c : out)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

}  // namespace lm::platform
