/*
 * Reads settings from the environment, finds the program's own folder and appends wide text to a
 * file as UTF-8 bytes.
 */
#include "StandinRecord.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "system/Folders.h"

namespace lm::standin {

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty())
        return {};
    // Passing the length keeps a terminating null out of the count, so the string holds just the
    // encoded bytes.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                          nullptr);
    return out;
}

}  // namespace

std::wstring Env(const wchar_t* name) {
    wchar_t value[32768];
    const DWORD length = ::GetEnvironmentVariableW(name, value, 32768);
    return length > 0 && length < 32768 ? std::wstring(value, length) : std::wstring();
}

int EnvInt(const wchar_t* name, int fallback) {
    const std::wstring value = Env(name);
    // Base 0 also takes hex and octal: "0x10" gives 16 and "010" gives 8. Text without a number
    // gives 0, not the fallback.
    return value.empty() ? fallback : static_cast<int>(std::wcstol(value.c_str(), nullptr, 0));
}

bool AppendRecord(const std::wstring& file, const std::wstring& lines) {
    CreateDirectories(ParentFolder(file));
    FILE* out = _wfopen(file.c_str(), L"ab");
    if (!out)
        return false;
    const std::string bytes = Utf8(lines);
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose comes first so the file is closed even after a short write; a failed final flush also
    // returns false.
    return std::fclose(out) == 0 && ok;
}

std::wstring OwnFolder() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return ParentFolder(path);
}

}  // namespace lm::standin
