// What the statistics record learns from one download run: the engine's facts
// copied into the record's own types (MirrorInfo, DownloadOutcome), with the
// per-host kilobytes and the CDN switch reasons joined onto the mirrors that
// were used.
#pragma once

#include <string>
#include <vector>

#include "download/IDownloader.h"
#include "statistics/ReportTypes.h"

namespace lm {

// Everything the record needs from an engine after its run.
struct EngineFacts {
    std::vector<UrlCfg> allMirrors;
    std::vector<UrlCfg> usedMirrors;
    std::vector<DomainDownloadSize> hostKb;
    std::vector<CdnSwitchRecord> switches;
    double cdnKb = 0.0;
    bool finished = false;  // status Finished
    int32_t errorCode = 0;
    std::string errorName;
    int32_t failedTransferCode = 0;
    std::string failedUrl;
    std::string repairUrl;
};

EngineFacts ReadEngineFacts(const IDownloader& engine);

// "repair", "timeOut", "fail", "success_new" for reasons 0 to 3; empty otherwise.
const char* CdnSwitchReasonName(int32_t reason);

MirrorInfo ToMirrorInfo(const UrlCfg& mirror);

// The record's outcome. A used mirror gets the kilobytes of the first host
// record with its host and, in the order they happened, the distinct names of
// its switches each followed by ","; the four CDN-use flags say whether any
// switch of a used mirror had that reason.
DownloadOutcome BuildDownloadOutcome(const EngineFacts& facts);

}  // namespace lm
