// Plain data the setup controller hands to the statistics record. The download
// engine has its own records (UrlCfg and friends); the controller copies the
// facts the reports need into these types, so statistics never depends on the
// engine's headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lm {

// One mirror as the reports describe it.
struct MirrorInfo {
    std::string url;
    bool valid = false;  // the mirror reported the manifest size
    int32_t pingMs = 0;
    std::string host;
    bool notFull = false;  // the load probe found the mirror not full
    bool pingOk = false;
    int64_t configSize = 0;  // bytes, from the manifest
    int64_t webSize = 0;     // bytes, as reported by the mirror
    // Used mirrors only:
    int64_t downloadedKb = 0;
    std::string switchReason;  // each distinct CDN switch name once, each followed by ","
};

// Everything the download phase tells the record, in one argument.
struct DownloadOutcome {
    std::vector<MirrorInfo> allMirrors;
    std::vector<MirrorInfo> usedMirrors;
    double cdnKb = 0.0;
    bool downloadOk = false;
    int32_t errorCode = 0;
    std::string errorText;
    int32_t curlError = 0;
    std::string lastFailLink;
    std::string repairLink;
    bool repairUseCdn = false;
    bool failUseCdn = false;
    bool timeoutUseCdn = false;
    bool successUseCdn = false;
    // The supervisor's own measure of the download in whole seconds (1 when the
    // verified file was already there); -1: the record measures it itself.
    int32_t seconds = -1;
};

// The controller's facts about how the run ended, for the finish report.
struct FinishOptions {
    bool autoInstall = false;
    bool runApp = false;  // reported false when autoRunApp is set
    bool changeInstallPath = false;
    bool addPlan = false;
    bool createDesktop = false;
    bool autoRunApp = false;
    int32_t shellExecuteResult = -1;  // -1: no launch happened
    std::string closeWay = "other";
    // The four elevation flags mean something only when this is set.
    bool elevationFactsPresent = false;
    bool elevationDialogContinued = false;
    bool elevationContinued = false;
    bool elevationShown = false;
    bool elevationDialogShown = false;
};

}  // namespace lm
