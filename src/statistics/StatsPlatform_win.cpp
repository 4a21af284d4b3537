/*
 * Windows versions of the system facts, taken from Win32 calls. A failed call shows as an empty
 * string, a null handle or false, so callers test the result and no error code is passed on.
 */
#include "statistics/StatsPlatform.h"

#include <windows.h>

// zip.h first: it brings the zlib macros iowin32.h relies on.
#include <zip.h>
#include <iowin32.h>

namespace lm {

std::wstring TempFolderPath() {
    wchar_t buffer[MAX_PATH + 1] = {};
    DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    // GetTempPathW returns 0 on failure and the needed size when the buffer is too small, so a
    // length above MAX_PATH means the buffer holds no usable path.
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
    // Installs the wide-character file functions, without which minizip would read the path as
    // char text.
    fill_win32_filefunc64W(&functions);
    return zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
}

bool LocalCalendarNow(std::tm& local) {
    // The system's own local time: the C run time's localtime follows TZ
    // rather than the Windows time zone.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The month must be checked before it indexes kDaysBefore below.
    if (now.wYear < 1601 || now.wMonth < 1 || now.wMonth > 12)
        return false;
    static const int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int year = now.wYear;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    local = std::tm{};
    local.tm_year = year - 1900;
    local.tm_mon = now.wMonth - 1;
    local.tm_mday = now.wDay;
    local.tm_hour = now.wHour;
    local.tm_min = now.wMinute;
    local.tm_sec = now.wSecond;
    local.tm_wday = now.wDayOfWeek;
    // tm_yday counts from 0, and the leap day is added from March on: 2024-03-07 gives 59 + 7 - 1
    // + 1 = 66.
    local.tm_yday = kDaysBefore[local.tm_mon] + now.wDay - 1 + (leap && now.wMonth > 2 ? 1 : 0);
    local.tm_isdst = -1;
    return true;
}

}  // namespace lm
