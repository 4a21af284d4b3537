// Names a screen reader says for what the window shows only as a picture
// (the close, minimise and browse buttons, the folder field, the progress),
// in the window's language (by the language code the statistics carry).
#pragma once

#include <string>

namespace lm {

enum class AccessibleLabel { Close, Minimize, Browse, InstallFolder, Progress };

// English where the language has no entry.
std::wstring AccessibleLabelText(AccessibleLabel label, const std::string& languageCode);

}  // namespace lm
