#include "FetchReport.h"

#include <algorithm>
#include <cstdio>

namespace lm::tools {

std::vector<MirrorRow> CollectMirrorRows(const std::vector<UrlCfg>& all, const std::vector<UrlCfg>& used,
                                         const std::vector<DomainDownloadSize>& received,
                                         const std::vector<CdnSwitchRecord>& switches) {
    std::vector<MirrorRow> rows;
    for (const UrlCfg& slot : all) {
        if (slot.url.empty()) {
            continue;
        }
        MirrorRow row;
        row.url = slot.url;
        row.host = slot.host;
        row.pingMs = slot.pingMs;
        row.pingOk = slot.pingOk;
        row.sizeOk = slot.valid;
        row.notFull = slot.notFull;
        row.used = std::any_of(used.begin(), used.end(), [&](const UrlCfg& u) { return u.url == slot.url; });
        for (const DomainDownloadSize& d : received) {
            if (!row.host.empty() && d.host == row.host) {
                row.kilobytes = d.kilobytes;
            }
        }
        row.cdnSwitches =
            static_cast<int>(std::count_if(switches.begin(), switches.end(), [&](const CdnSwitchRecord& s) {
                return !row.host.empty() && s.host == row.host;
            }));
        rows.push_back(row);
    }
    return rows;
}

std::string FormatMirrorTable(const std::vector<MirrorRow>& rows) {
    size_t width = 4;
    for (const MirrorRow& row : rows) {
        width = std::max(width, row.host.size());
    }
    auto yesNo = [](bool b) { return b ? "yes" : "no"; };
    std::string out;
    char line[512];
    std::snprintf(line, sizeof line, "%-*s  %7s  %7s  %8s  %4s  %11s  %12s\n", static_cast<int>(width),
                  "host", "ping", "size ok", "not full", "used", "KB received", "CDN switches");
    out += line;
    for (const MirrorRow& row : rows) {
        std::string ping = row.pingOk ? std::to_string(row.pingMs) + " ms" : "-";
        std::string host = row.host.empty() ? "(no host)" : row.host;
        std::snprintf(line, sizeof line, "%-*s  %7s  %7s  %8s  %4s  %11llu  %12d\n", static_cast<int>(width),
                      host.c_str(), ping.c_str(), yesNo(row.sizeOk), yesNo(row.notFull), yesNo(row.used),
                      static_cast<unsigned long long>(row.kilobytes), row.cdnSwitches);
        out += line;
    }
    return out;
}

std::string FormatProgress(uint64_t received, uint64_t size, double bytesPerSecond) {
    double percent =
        size ? 100.0 * static_cast<double>(std::min(received, size)) / static_cast<double>(size) : 0;
    char eta[32] = "--:--";
    if (bytesPerSecond > 0 && size >= received) {
        auto left = static_cast<long long>(static_cast<double>(size - received) / bytesPerSecond + 0.5);
        if (left >= 3600) {
            std::snprintf(eta, sizeof eta, "%lld:%02lld:%02lld", left / 3600, left / 60 % 60, left % 60);
        } else {
            std::snprintf(eta, sizeof eta, "%lld:%02lld", left / 60, left % 60);
        }
    }
    char line[160];
    std::snprintf(line, sizeof line, "%5.1f%%  %.2f of %.2f MB  %.2f MB/s  ETA %s", percent,
                  static_cast<double>(received) / 1e6, static_cast<double>(size) / 1e6, bytesPerSecond / 1e6,
                  eta);
    return line;
}

}  // namespace lm::tools
