/*
 * Turns version numbers into a short system name and into the Windows 7 test, by comparisons
 * alone.
 */
#include "system/SystemFacts.h"

namespace lm {

std::string SystemVersionName(const NtVersion& version) {
    // Tested before the major number, because Windows 11 also reports 10; the mask removes the
    // flag bits.
    if ((version.build & 0xFFFF) >= 22000)
        return "win11";
    if (version.major >= 10)
        return "win10";
    if (version.major == 6) {
        switch (version.minor) {
            case 3:
                return "win8.1";
            case 2:
                return "win8";
            case 1:
                return "win7";
            case 0:
                return "vista";
            default:
                return "unknown";
        }
    }
    return "xp";
}

std::string GetSystemVersionName() {
    return SystemVersionName(GetNtVersion());
}

bool IsWin7OrLaterVersion(uint32_t major, uint32_t minor) {
    // 6.0 is Vista, so within major 6 the minor number must not be zero.
    return major > 6 || (major == 6 && minor != 0);
}

}  // namespace lm
