// What one run did with each mirror, from the engine's facts after it: the
// kilobytes its host delivered and the transfers moved from it to the CDN,
// with their reasons in the order they happened. The statistics record and
// lumetra-fetch's table both read this one tally.
#pragma once

#include <cstdint>
#include <vector>

#include "download/DownloadTypes.h"

namespace lm {

struct MirrorTally {
    UrlCfg mirror;
    bool used = false;                   // one of the run's mirrors (by URL)
    uint64_t kilobytes = 0;              // of the first host record naming its host
    std::vector<int32_t> switchReasons;  // CdnSwitchRecord reasons naming its host, in order
};

// One tally per mirror of `mirrors`, in their order.
std::vector<MirrorTally> TallyMirrors(const std::vector<UrlCfg>& mirrors, const std::vector<UrlCfg>& used,
                                      const std::vector<DomainDownloadSize>& hostKb,
                                      const std::vector<CdnSwitchRecord>& switches);

}  // namespace lm
