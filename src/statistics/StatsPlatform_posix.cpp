/*
 * POSIX versions of the system facts: the temporary folder comes from the environment, the
 * language name is fixed, and paths are narrowed for minizip, whose plain open call takes a char
 * path.
 */
#include "statistics/StatsPlatform.h"

#include <zip.h>

#include <cstdlib>
#include <ctime>

#include "system/Platform.h"

namespace lm {

std::wstring TempFolderPath() {
    const char* dir = std::getenv("TMPDIR");
    // An unset and an empty TMPDIR both fall back to "/tmp".
    std::wstring path = platform::AnsiToWide(dir && *dir ? dir : "/tmp");
    if (path.back() != platform::kPathSep)
        path += platform::kPathSep;
    return path;
}

std::string UserLanguageEnglishName() {
    return "English";
}

void* CreateZipArchive(const std::wstring& path) {
    return zipOpen64(platform::WideToAnsi(path).c_str(), APPEND_STATUS_CREATE);
}

bool LocalCalendarNow(std::tm& local) {
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local))
        return false;
    // Replaces the daylight saving flag that localtime_r filled in, as the header promises -1.
    local.tm_isdst = -1;
    return true;
}

}  // namespace lm
