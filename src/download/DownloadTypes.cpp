// Names of the engine's result codes and item states, as the statistics and the
// diagnostic view show them.
#include "download/DownloadTypes.h"

#include "system/Platform.h"

namespace lm {

// The table is indexed by the code itself, so its order must match the values of DownloadError,
// and a new code needs its name at the same position. The result is a fresh string that the caller
// owns.
std::string DownloadErrorName(int32_t code) {
    static const char* const kNames[] = {
        "NoError",
        "NoNeedDownload",
        "NeedUpdateDownload",
        "ConfigDownloadError",
        "ConfigLoadError",
        "ConfigLoadVersionError",
        "ConfigLoadFileSizeError",
        "ConfigLoadUrlSizeError",
        "ConfigLoadUrlError",
        "ConfigLoadHashSizeError",
        "ConfigLoadHashError",
        "DownloadCheckUrlError",
        "DownloadMallocError",
        "DownloadUrlCountError",
        "DownloadExeError",
        "DispatchSuccessError",
        "DispatchFailError",
        "DispatchTimeoutError",
        "RepairSuccessError",
        "RepairFailError",
        "RepairTimeoutError",
        "CheckHashError",
    };
    // The bounds come from the table: 21 gives "CheckHashError", while 22 and -1 fall through and
    // come back as "22" and "-1".
    if (code >= 0 && code < static_cast<int32_t>(sizeof(kNames) / sizeof(kNames[0])))
        return kNames[code];
    return std::to_string(code);
}

// Returns string literals, so the pointer stays valid and must not be freed; a value outside the
// enum gives an empty string, not null.
const char* ItemStateName(int32_t state) {
    switch (state) {
        case E_Status_Runing:
            return "E_Status_Runing";
        case E_Status_StopByDispatch:
            return "E_Status_StopByDispatch";
        case E_Status_Fail:
            return "E_Status_Fail";
        case E_Status_Succeed:
            return "E_Status_Succeed";
        case E_Status_Replaced:
            return "E_Status_Replaced";
        default:
            return "";
    }
}

// The wide path wins even when both are set; the narrow one is converted only when the wide one is
// empty.
std::wstring SavePathOf(const DownloadConfig& config) {
    return config.savePathWide.empty() ? platform::AnsiToWide(config.savePath) : config.savePathWide;
}

}  // namespace lm
