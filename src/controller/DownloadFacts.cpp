/*
 * Turns what a download engine knows after its run into the outcome that the statistics record
 * stores. ReadEngineFacts takes a snapshot of the engine, and BuildDownloadOutcome works from that
 * snapshot alone, so the engine may be stopped and released afterwards. Between the two calls the
 * caller may correct a fact, as DoInstall does with the finished flag when the file is missing.
 */
#include "controller/DownloadFacts.h"

#include <algorithm>

#include "download/MirrorTally.h"

namespace lm {

namespace {

// The numbers must equal the reason codes in the engine's switch records, which arrive as plain
// integers and are compared directly.
enum SwitchReason : int32_t { kRepair = 0, kStalled = 1, kFailed = 2, kSplitAfterSuccess = 3 };

// Compares the host text exactly, including its case.
bool IsUsedHost(const std::vector<UrlCfg>& used, const std::string& host) {
    return std::any_of(used.begin(), used.end(), [&](const UrlCfg& mirror) { return mirror.host == host; });
}

}  // namespace

EngineFacts ReadEngineFacts(const IDownloader& engine) {
    EngineFacts facts;
    facts.allMirrors = engine.GetAllUrlInfo();
    facts.usedMirrors = engine.GetUsedUrlInfo();
    facts.hostKb = engine.GetHostDownloadedKb();
    facts.switches = engine.GetCdnSwitchRecords();
    facts.cdnKb = engine.GetCdnDownloadedKb();
    facts.finished = engine.GetStatus() == DownloadStatus::Finished;
    facts.errorCode = static_cast<int32_t>(engine.GetErrorCode());
    facts.errorName = engine.GetErrorName();
    facts.failedTransferCode = engine.GetFailedTransferCode();
    facts.failedUrl = engine.GetFailedUrl();
    facts.repairUrl = engine.GetRepairUrl();
    return facts;
}

// Gives an empty string, not null, for an unknown reason, because BuildDownloadOutcome makes a
// std::string from the result.
const char* CdnSwitchReasonName(int32_t reason) {
    switch (reason) {
        case kRepair:
            return "repair";
        case kStalled:
            return "timeOut";
        case kFailed:
            return "fail";
        case kSplitAfterSuccess:
            return "success_new";
        default:
            return "";
    }
}

// Leaves downloadedKb and switchReason at their defaults; BuildDownloadOutcome fills them for used
// mirrors only.
MirrorInfo ToMirrorInfo(const UrlCfg& mirror) {
    MirrorInfo info;
    info.url = mirror.url;
    info.valid = mirror.valid;
    info.pingMs = mirror.pingMs;
    info.host = mirror.host;
    info.notFull = mirror.notFull;
    info.pingOk = mirror.pingOk;
    info.configSize = static_cast<int64_t>(mirror.configSize);
    info.webSize = static_cast<int64_t>(mirror.webSize);
    return info;
}

DownloadOutcome BuildDownloadOutcome(const EngineFacts& facts) {
    DownloadOutcome outcome;
    for (const UrlCfg& mirror : facts.allMirrors)
        outcome.allMirrors.push_back(ToMirrorInfo(mirror));
    for (const MirrorTally& tally :
         TallyMirrors(facts.usedMirrors, facts.usedMirrors, facts.hostKb, facts.switches)) {
        MirrorInfo info = ToMirrorInfo(tally.mirror);
        info.downloadedKb = static_cast<int64_t>(tally.kilobytes);
        for (const int32_t reason : tally.switchReasons) {
            const std::string name = CdnSwitchReasonName(reason);
            // Keeps the first appearance of each name and skips unknown reasons. Reasons 2, 1, 2
            // give "fail,timeOut,".
            if (!name.empty() && info.switchReason.find(name + ",") == std::string::npos)
                info.switchReason += name + ",";
        }
        outcome.usedMirrors.push_back(std::move(info));
    }
    for (const CdnSwitchRecord& record : facts.switches) {
        // A switch on a host that served no used mirror sets no flag.
        if (!IsUsedHost(facts.usedMirrors, record.host))
            continue;
        // The flags accumulate over the records: reasons 0 and 2 leave both the repair and the
        // fail flag set.
        outcome.repairUseCdn |= record.reason == kRepair;
        outcome.timeoutUseCdn |= record.reason == kStalled;
        outcome.failUseCdn |= record.reason == kFailed;
        outcome.successUseCdn |= record.reason == kSplitAfterSuccess;
    }
    outcome.cdnKb = facts.cdnKb;
    outcome.downloadOk = facts.finished;
    outcome.errorCode = facts.errorCode;
    outcome.errorText = facts.errorName;
    outcome.curlError = facts.failedTransferCode;
    outcome.lastFailLink = facts.failedUrl;
    outcome.repairLink = facts.repairUrl;
    return outcome;
}

}  // namespace lm
