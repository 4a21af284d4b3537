#include "statistics/StatsPlatform.h"

#include <zip.h>

#include <cstdlib>

#include "system/Platform.h"

namespace lm {

std::wstring TempFolderPath() {
    const char* dir = std::getenv("TMPDIR");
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

}  // namespace lm
