// The few system facts statistics needs beyond the platform boundary: the
// temporary folder (where another tool leaves devcon.log), the English name of
// the user's language, opening a ZIP file under a wide path, and the local time.
#pragma once

#include <ctime>
#include <string>

namespace lm {

// The temporary folder with its trailing separator; empty when unavailable.
std::wstring TempFolderPath();

// English name of the user default locale's language ("English", "German").
std::string UserLanguageEnglishName();

// Creates a new ZIP archive (minizip handle as void*); null when the file cannot be made.
void* CreateZipArchive(const std::wstring& path);

// The current local calendar time (thread-safe); false when the system cannot
// tell it. tm_isdst is -1 (unknown).
bool LocalCalendarNow(std::tm& local);

}  // namespace lm
