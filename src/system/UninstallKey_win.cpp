#include "system/UninstallKey.h"

#include "system/RegKey.h"

namespace lm {

// NB: read-only opens only. setup.exe runs as invoker: asking for write access
// to HKEY_LOCAL_MACHINE fails for a standard user and for an administrator under
// UAC, and creating keys would leave empty uninstall entries behind.

bool GetUninstallDword(const std::string& keyName, const std::string& valueName, uint32_t& value) {
    CMyRegKey key;
    if (key.OpenEx(HKEY_LOCAL_MACHINE, kUninstallRoot + keyName, KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return false;
    key.QueryDword(valueName, value);
    return true;
}

bool GetInstallLocation(const std::string& keyName, std::wstring& path) {
    path.clear();
    CMyRegKey key;
    if (key.OpenEx(HKEY_LOCAL_MACHINE, kUninstallRoot + keyName, KEY_QUERY_VALUE) == ERROR_SUCCESS) {
        key.QueryWideString("InstallLocation", path);
        return !path.empty();
    }
    if (key.OpenEx(HKEY_LOCAL_MACHINE, kUninstallRoot + keyName, KEY_QUERY_VALUE | KEY_WOW64_32KEY) !=
        ERROR_SUCCESS) {
        return false;
    }
    key.QueryWideString("InstallLocation", path);
    return true;
}

}  // namespace lm
