/*
 * Answers as a fixed Windows 10 (10.0.19045), which makes the Windows 7 test true; only the
 * processor width comes from the build's own pointer size.
 */
#include "system/SystemFacts.h"

#include "system/Log.h"

namespace lm {

NtVersion GetNtVersion() {
    return NtVersion{10, 0, 19045};
}

bool IsSystem64() {
    return sizeof(void*) == 8;
}

bool IsWin7OrLater() {
    NtVersion version = GetNtVersion();
    WriteLog("Window Version : %d,%d", static_cast<int>(version.major), static_cast<int>(version.minor));
    return IsWin7OrLaterVersion(version.major, version.minor);
}

}  // namespace lm
