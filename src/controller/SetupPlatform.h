// The platform halves behind CreateSystemServices: the few facts that only
// Windows has (SetupServices_win.cpp, with native stand-ins in
// SetupServices_posix.cpp) and the shell (SetupShell_win.cpp, SetupShell_posix.cpp).
#pragma once

#include <memory>
#include <string>

#include "controller/SetupServices.h"

namespace lm {

// String value "Key" of HKLM\<keyPath>: the default registry view, then the
// 64-bit view; at most 780 bytes; empty when none.
std::string ReadRegisteredEmailFromRegistry(const std::string& keyPath);
// Member of the Administrators group on Vista or later.
bool ProcessIsElevatedOnVista();
// String resource kAppFromDefaultString of the program (at most 259 characters).
std::wstring LoadAppFromDefault();
void WriteDebugOutput(const std::string& text);

std::shared_ptr<IShell> CreatePlatformShell();

}  // namespace lm
