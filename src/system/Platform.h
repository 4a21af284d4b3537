// The thin boundary between the portable core and the operating system. The
// core asks the system for facts only through these functions; Platform_win.cpp
// answers with Win32 calls and Platform_posix.cpp with POSIX ones, so the
// native build compiles and tests the core without <windows.h>.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace lm::platform {

// Path separator of the platform; paths are built with it, never with a literal.
#ifdef _WIN32
constexpr wchar_t kPathSep = L'\\';
#else
constexpr wchar_t kPathSep = L'/';
#endif

// Milliseconds since system start, 32 bits, wrapping after 49.7 days.
uint32_t TickCount();

// Milliseconds like TickCount, but without the time the machine spent asleep
// or hibernating where the system can tell (Windows 7 and later, Linux);
// elsewhere TickCount itself. For measuring how long something took to run.
uint32_t ActiveTickCount();

// The system default language identifier (LANGID: primary id in the low 10 bits).
uint16_t SystemDefaultLangId();

// Special folders, without a trailing separator. Empty when unknown. On
// Windows, Documents and Downloads come from the known-folder call (created
// when missing), and only an absolute path to an existing folder is given:
// a shell folder pointing nowhere can yield a relative or garbage path.
std::wstring DocumentsFolder();
std::wstring AppDataFolder();
// The system's own Downloads folder; empty where it has none (the callers
// then derive one from Documents).
std::wstring DownloadsFolder();
// The temporary folder, with a trailing separator.
std::wstring TempFolder();

// Full path of the running program.
std::wstring ModuleFilePath();

uint32_t CurrentProcessId();

// Integer value of key in [section] of an INI file; fallback when the file or
// key is missing or the value does not read as a number.
int ReadProfileInt(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                   int fallback);

// fopen with a wide path (the C run time's wide open on Windows).
FILE* OpenFile(const std::wstring& path, const char* mode);
bool PathExists(const std::wstring& path);
// The size of a file; false when it does not exist or is a folder.
bool FileSize(const std::wstring& path, uint64_t* size);
// Bytes free to this user on the volume that holds `folder` (a drive or a
// network share); false when it cannot be asked.
bool FreeBytesAt(const std::wstring& folder, uint64_t* bytes);
bool IsDirectory(const std::wstring& path);
bool MakeDirectory(const std::wstring& path);  // one level; true when it exists afterwards
bool RemoveFile(const std::wstring& path);
// Renames `from` to `to`, replacing a file of that name.
bool ReplaceFileWith(const std::wstring& from, const std::wstring& to);

// Narrow text in the system ANSI code page (UTF-8 in the native build).
std::string WideToAnsi(const std::wstring& text);
std::wstring AnsiToWide(const std::string& text);
// Narrow text in the OEM code page, used for the campaign values of the file name.
std::string WideToOem(const std::wstring& text);
// Lower case by the system's mapping.
std::wstring ToLower(const std::wstring& text);

}  // namespace lm::platform
