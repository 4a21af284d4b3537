// Windows only: a shell special folder (CSIDL_*) as a path without a trailing
// backslash (a drive root keeps its own).
#pragma once

#include <string>

namespace lm::platform {

std::wstring ShellSpecialFolder(int csidl);

}  // namespace lm::platform
