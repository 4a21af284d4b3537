// Readers of a product's uninstall entry under HKEY_LOCAL_MACHINE, which the
// full installer writes: the remembered options ("cfg_flag") and the folder of
// an earlier installation (read as UTF-16: a folder named outside the ANSI code
// page stays whole).
// The native build has no registry: every reader answers false.
#pragma once

#include <cstdint>
#include <string>

namespace lm {

// Parent key of every product's uninstall entry.
constexpr char kUninstallRoot[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Both readers open keys read-only and never create one.

// Reads the DWORD `valueName` of the uninstall key `keyName` into `value`.
// True when the key exists, even when the value is missing; `value` is changed
// only when the value was read.
bool GetUninstallDword(const std::string& keyName, const std::string& valueName, uint32_t& value);

// InstallLocation of the uninstall key `keyName`: true when the key opens and
// the value is not empty. When the key cannot be opened, the same key of the
// 32-bit registry view (WOW6432Node) is read instead; the answer is then true
// whenever that key exists, so callers must test `path` for emptiness. (For a
// 32-bit program the 32-bit view is its own view, so the second look finds
// nothing new.)
bool GetInstallLocation(const std::string& keyName, std::wstring& path);

}  // namespace lm
