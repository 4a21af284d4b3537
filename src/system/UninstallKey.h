// Readers of a product's uninstall entry under HKEY_LOCAL_MACHINE, which the
// full installer writes: the remembered options ("cfg_flag") and the folder of
// an earlier installation. Narrow (ANSI) strings, as the registry values are.
// The native build has no registry: every reader answers false.
#pragma once

#include <cstdint>
#include <string>

namespace lm {

// Parent keys of every product's uninstall entry (the default view and the
// 32-bit view of a 64-bit Windows).
constexpr char kUninstallRoot[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr char kUninstallRootWow64[] =
    "Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Opens the uninstall key `keyName` (creating it when missing) and reads the
// DWORD `valueName` into `value`. True when the key could be opened, even when
// the value is missing; `value` is changed only when the value was read.
bool GetUninstallDword(const std::string& keyName, const std::string& valueName, uint32_t& value);

// InstallLocation of the uninstall key `keyName`: true when the key opens and
// the value is not empty. When the key cannot be opened, the WOW6432Node twin
// is opened (created when missing) and read instead; the answer is then true
// whenever that key could be opened, so callers must test `path` for emptiness.
bool GetInstallLocation(const std::string& keyName, std::string& path);

}  // namespace lm
