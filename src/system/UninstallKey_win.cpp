#include "system/UninstallKey.h"

#include "system/RegKey.h"

namespace lm {

bool GetUninstallDword(const std::string& keyName, const std::string& valueName, uint32_t& value) {
    CMyRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, kUninstallRoot + keyName, true) != ERROR_SUCCESS)
        return false;
    key.QueryDword(valueName, value);
    return true;
}

bool GetInstallLocation(const std::string& keyName, std::string& path) {
    path.clear();
    CMyRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, kUninstallRoot + keyName, false) == ERROR_SUCCESS) {
        key.QueryString("InstallLocation", path);
        return !path.empty();
    }
    if (key.Open(HKEY_LOCAL_MACHINE, kUninstallRootWow64 + keyName, true) != ERROR_SUCCESS)
        return false;
    key.QueryString("InstallLocation", path);
    return true;
}

}  // namespace lm
