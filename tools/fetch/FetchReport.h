// What lumetra-fetch shows: the progress line and the per-mirror table built
// from the engine's facts after a run. Pure formatting, tested with plain data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "download/DownloadTypes.h"

namespace lm::tools {

struct MirrorRow {
    std::string url;
    std::string host;
    int32_t pingMs = 0;
    bool pingOk = false;
    bool sizeOk = false;
    bool notFull = false;
    bool used = false;
    uint64_t kilobytes = 0;
    int cdnSwitches = 0;  // transfers moved from this mirror to the CDN
};

// One row per filled manifest slot, in manifest order.
std::vector<MirrorRow> CollectMirrorRows(const std::vector<UrlCfg>& all, const std::vector<UrlCfg>& used,
                                         const std::vector<DomainDownloadSize>& received,
                                         const std::vector<CdnSwitchRecord>& switches);

std::string FormatMirrorTable(const std::vector<MirrorRow>& rows);

// "42.3%  81.20 of 191.95 MB  12.34 MB/s  ETA 0:09" (MB = 10^6 bytes); the ETA
// reads "--:--" while the speed is unknown.
std::string FormatProgress(uint64_t received, uint64_t size, double bytesPerSecond);

}  // namespace lm::tools
