/*
 * Answers the core's questions with Win32 calls, paths staying wide all the way. DocumentsFolder
 * tries KnownFolder first and ShellSpecialFolder second, and both answers must pass
 * IsExistingFolder. Folder lookups that fail come back as empty strings, so a caller has to test
 * for that before building a path.
 */
#include "system/Platform.h"

#include <windows.h>
#include <shlobj.h>

#include "system/PathRules.h"
#include "system/ShellFolder_win.h"

#include <vector>

namespace lm::platform {

uint32_t TickCount() {
    return GetTickCount();
}

uint32_t ActiveTickCount() {
    // Looked up: Vista and older have no unbiased clock (and still start setup).
    using UnbiasedTimeFn = BOOL(WINAPI*)(PULONGLONG);
    // Looked up on the first call and kept. kernel32.dll is loaded in every Win32 process, so no
    // reference to it has to be held.
    static const UnbiasedTimeFn unbiased = reinterpret_cast<UnbiasedTimeFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "QueryUnbiasedInterruptTime")));
    ULONGLONG hundredNs = 0;
    // The clock counts units of 100 ns, 10,000 to the millisecond: 52,500,000 becomes 5250. The
    // cast wraps at 32 bits as GetTickCount does.
    if (unbiased && unbiased(&hundredNs))
        return static_cast<uint32_t>(hundredNs / 10000);
    return GetTickCount();
}

uint16_t SystemDefaultLangId() {
    return GetSystemDefaultLangID();
}

namespace {

std::string Narrow(const std::wstring& text, UINT codePage) {
    // The conversion call treats a length of zero as an error, so empty text is answered here.
    if (text.empty())
        return {};
    // The first call only measures and the second fills the buffer. With the length given
    // explicitly, no terminator is counted or written.
    int size = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                   nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

}  // namespace

std::wstring ShellSpecialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    LPITEMIDLIST items = nullptr;
    if (SHGetSpecialFolderLocation(nullptr, csidl, &items) != S_OK || !items)
        return {};
    BOOL ok = SHGetPathFromIDListW(items, path);
    // The shell allocated the list and the caller owns it, so it is freed before the result is
    // tested, on success and failure alike.
    CoTaskMemFree(items);
    if (!ok)
        return {};
    std::wstring result(path);
    // A drive root keeps its backslash, because "C:" alone would mean the current folder of that
    // drive: "C:\" stays, "D:\Docs\" becomes "D:\Docs".
    while (result.size() > 3 && result.back() == L'\\')
        result.pop_back();
    return result;
}

namespace {

// A known folder, created when missing; empty unless the answer is an
// absolute path to a folder that exists (Wine answers a shell folder that
// points nowhere with two garbage characters).
std::wstring KnownFolder(const KNOWNFOLDERID& id) {
    PWSTR known = nullptr;
    std::wstring path;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &known)) && known)
        path = known;
    // The buffer has to be released whether or not the call succeeded; a null pointer is allowed.
    CoTaskMemFree(known);
    while (path.size() > 3 && path.back() == L'\\')
        path.pop_back();
    return IsExistingFolder(path) ? path : std::wstring();
}

}  // namespace

std::wstring DocumentsFolder() {
    std::wstring path = KnownFolder(FOLDERID_Documents);
    if (path.empty()) {
        path = ShellSpecialFolder(CSIDL_PERSONAL);
        // ShellSpecialFolder does not check its answer, so the test KnownFolder makes is repeated
        // for the fallback.
        if (!IsExistingFolder(path))
            path.clear();
    }
    return path;
}

std::wstring DownloadsFolder() {
    return KnownFolder(FOLDERID_Downloads);
}

std::wstring TempFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    // On success the length excludes the terminator; a result above MAX_PATH is the size the
    // buffer would have needed, not a length.
    if (length == 0 || length > MAX_PATH)
        return {};
    return std::wstring(buffer, length);
}

std::wstring AppDataFolder() {
    return ShellSpecialFolder(CSIDL_APPDATA);
}

std::wstring ModuleFilePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        // A name that was cut off returns the full buffer size, so only a smaller length proves it
        // complete. Otherwise the buffer doubles: 260, 520, 1040.
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

uint32_t CurrentProcessId() {
    return GetCurrentProcessId();
}

int ReadProfileInt(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                   int fallback) {
    // The call returns an unsigned value; the cast brings a fallback of -1 back as -1.
    return static_cast<int>(GetPrivateProfileIntW(section.c_str(), key.c_str(), fallback, file.c_str()));
}

FILE* OpenFile(const std::wstring& path, const char* mode) {
    std::wstring wideMode(mode, mode + strlen(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
}

bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool FileSize(const std::wstring& path, uint64_t* size) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // Reads the directory entry without opening the file. The size comes in two halves: high 1 and
    // low 0 make 4,294,967,296.
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    *size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

bool FreeBytesAt(const std::wstring& folder, uint64_t* bytes) {
    ULARGE_INTEGER available{};
    // The first output is what this user may still use, quotas included, not the total free space
    // of the volume.
    if (!GetDiskFreeSpaceExW(folder.c_str(), &available, nullptr, nullptr))
        return false;
    *bytes = available.QuadPart;
    return true;
}

bool IsDirectory(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeDirectory(const std::wstring& path) {
    if (CreateDirectoryW(path.c_str(), nullptr))
        return true;
    // The error code is read before IsDirectory makes another system call that could change it. A
    // file of that name also reports "already exists", hence the second test.
    return GetLastError() == ERROR_ALREADY_EXISTS && IsDirectory(path);
}

bool RemoveFile(const std::wstring& path) {
    return DeleteFileW(path.c_str()) != FALSE;
}

bool ReplaceFileWith(const std::wstring& from, const std::wstring& to) {
    // Without the copy flag, a move to another volume fails instead of turning into a copy.
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

std::string WideToAnsi(const std::wstring& text) {
    return Narrow(text, CP_ACP);
}

std::string WideToOem(const std::wstring& text) {
    return Narrow(text, CP_OEMCP);
}

std::wstring AnsiToWide(const std::string& text) {
    if (text.empty())
        return {};
    int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

std::wstring ToLower(const std::wstring& text) {
    std::wstring out(text);
    // Converts in place by count, so the length does not change.
    if (!out.empty())
        CharLowerBuffW(out.data(), static_cast<DWORD>(out.size()));
    return out;
}

}  // namespace lm::platform
