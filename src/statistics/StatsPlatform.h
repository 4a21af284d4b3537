// The few system facts statistics needs beyond the platform boundary: the
// temporary folder (where another tool leaves devcon.log), the English name of
// the user's language, and opening a ZIP file under a wide path.
#pragma once

#include <string>

namespace lm {

// The temporary folder with its trailing separator; empty when unavailable.
std::wstring TempFolderPath();

// English name of the user default locale's language ("English", "German").
std::string UserLanguageEnglishName();

// Creates a new ZIP archive (minizip handle as void*); null when the file cannot be made.
void* CreateZipArchive(const std::wstring& path);

}  // namespace lm
