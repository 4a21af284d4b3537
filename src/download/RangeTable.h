// RangeTable: every range transfer of a run, by id, and the mirrors banned for
// sending bad bytes. Both live under one lock because a ban and a new transfer
// must not pass each other: a transfer published after a ban starts banned,
// and a ban marks every transfer already published on its mirror.
//
// Contract: the lock is a leaf. Nothing of the engine is called under it (the
// predicate of KilobytesWhere must only look at the URL), and transfers'
// threads are joined outside it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "download/Dispatch.h"
#include "download/DownloadTypes.h"
#include "download/RangeTransfer.h"

namespace lm {

class RangeTable {
public:
    using TransferPtr = std::shared_ptr<RangeTransfer>;

    // Gives the transfer the next id, and the ban of its mirror, and lists it.
    void Publish(const TransferPtr& transfer);
    TransferPtr Find(int32_t id) const;
    // Every transfer as the dispatcher's decisions see it, in id order.
    std::vector<ItemView> Snapshot() const;
    // Every transfer as GetDownloadInfo shows it.
    std::map<int32_t, DownloadItemInfo> Infos() const;
    // The first transfer whose handle still exists; -1 when none does.
    int32_t FirstActive() const;
    // Stops every transfer (Stop): each one's state becomes StopByDispatch.
    void StopAll();
    // Kilobytes received by the transfers whose URL `counts`.
    double KilobytesWhere(const std::function<bool(const std::string& url)>& counts) const;

    // Bans `url`: no new transfer on it writes, nor any running one. True for
    // the first ban of the URL.
    bool Ban(const std::string& url);
    std::vector<std::string> BannedUrls() const;
    bool IsBanned(const std::string& url) const;

    // Joins the threads of transfers that have ended (with `all`: of every
    // transfer, until none is left, also those started meanwhile).
    void Reap(bool all);

private:
    mutable std::mutex lock_;
    std::map<int32_t, TransferPtr> transfers_;
    std::set<std::string> banned_;
};

}  // namespace lm
