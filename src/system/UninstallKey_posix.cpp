// The native build has no registry: no product is ever installed.
#include "system/UninstallKey.h"

namespace lm {

bool GetUninstallDword(const std::string&, const std::string&, uint32_t&) {
    return false;
}

bool GetInstallLocation(const std::string&, std::wstring&) {
    return false;
}

}  // namespace lm
