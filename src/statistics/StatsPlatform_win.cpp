#include "statistics/StatsPlatform.h"

#include <windows.h>

// zip.h first: it brings the zlib macros iowin32.h relies on.
#include <zip.h>
#include <iowin32.h>

namespace lm {

std::wstring TempFolderPath() {
    wchar_t buffer[MAX_PATH + 1] = {};
    DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    if (length == 0 || length > MAX_PATH)
        return {};
    return std::wstring(buffer, length);
}

std::string UserLanguageEnglishName() {
    char buffer[32] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, buffer, sizeof(buffer)) == 0)
        return {};
    return buffer;
}

void* CreateZipArchive(const std::wstring& path) {
    zlib_filefunc64_def functions;
    fill_win32_filefunc64W(&functions);
    return zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
}

}  // namespace lm
