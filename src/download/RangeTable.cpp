/*
 * Ids are handed out under one lock and no entry is ever erased, so they run 0, 1, 2 and stay
 * valid for the table's lifetime. Readers copy results out or walk the map under that same lock,
 * while stops and bans only set flags that the transfers' own threads notice later. Joining works
 * on a copy of the list, outside the lock.
 */
#include "download/RangeTable.h"

namespace lm {

void RangeTable::Publish(const TransferPtr& transfer) {
    std::lock_guard<std::mutex> guard(lock_);
    // The map never shrinks, so its size is the next free id: with 0, 1 and 2 listed, the new
    // transfer gets 3.
    const int32_t id = static_cast<int32_t>(transfers_.size());
    transfer->Publish(id, banned_.count(transfer->Url()) != 0);
    transfers_[id] = transfer;
}

RangeTable::TransferPtr RangeTable::Find(int32_t id) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = transfers_.find(id);
    return found == transfers_.end() ? nullptr : found->second;
}

std::vector<ItemView> RangeTable::Snapshot() const {
    std::vector<ItemView> views;
    std::lock_guard<std::mutex> guard(lock_);
    views.reserve(transfers_.size());
    for (const auto& entry : transfers_)
        views.push_back(entry.second->View());
    return views;
}

std::map<int32_t, DownloadItemInfo> RangeTable::Infos() const {
    std::map<int32_t, DownloadItemInfo> infos;
    std::lock_guard<std::mutex> guard(lock_);
    for (const auto& [id, transfer] : transfers_)
        infos[id] = transfer->Info();
    return infos;
}

int32_t RangeTable::FirstActive() const {
    std::lock_guard<std::mutex> guard(lock_);
    for (const auto& [id, transfer] : transfers_) {
        if (transfer->Active())
            return id;
    }
    return -1;
}

// A running transfer notices at its next progress callback, where ShouldAbort turns true. Run's
// final compare-exchange replaces only the running state, so the stop survives the thread's end.
void RangeTable::StopAll() {
    std::lock_guard<std::mutex> guard(lock_);
    for (auto& entry : transfers_)
        entry.second->SetState(E_Status_StopByDispatch);
}

// The subtraction is unsigned but cannot wrap: a failed digest moves Current back only to the
// start of a segment this transfer wrote from its first byte, never below RangeStart.
double RangeTable::KilobytesWhere(const std::function<bool(const std::string& url)>& counts) const {
    double kilobytes = 0;
    std::lock_guard<std::mutex> guard(lock_);
    for (const auto& entry : transfers_) {
        const RangeTransfer& transfer = *entry.second;
        if (counts(transfer.Url()))
            kilobytes += static_cast<double>(transfer.Current() - transfer.RangeStart()) / 1024.0;
    }
    return kilobytes;
}

bool RangeTable::Ban(const std::string& url) {
    std::lock_guard<std::mutex> guard(lock_);
    const bool first = banned_.insert(url).second;
    for (auto& entry : transfers_) {
        if (entry.second->Url() == url)
            entry.second->Ban();
    }
    return first;
}

std::vector<std::string> RangeTable::BannedUrls() const {
    std::lock_guard<std::mutex> guard(lock_);
    return std::vector<std::string>(banned_.begin(), banned_.end());
}

bool RangeTable::IsBanned(const std::string& url) const {
    std::lock_guard<std::mutex> guard(lock_);
    return banned_.count(url) != 0;
}

void RangeTable::Reap(bool all) {
    for (;;) {
        // The shared pointers are copied because a join can block for a long time, and other
        // threads need the lock meanwhile.
        std::vector<TransferPtr> transfers;
        {
            std::lock_guard<std::mutex> guard(lock_);
            for (const auto& entry : transfers_)
                transfers.push_back(entry.second);
        }
        bool joined = false;
        // Reap stands left of the || so that it runs for each transfer, even once one has been
        // joined.
        for (const TransferPtr& transfer : transfers)
            joined = transfer->Reap(all) || joined;
        // With `all`, a pass that joined something is followed by another over a fresh copy, which
        // catches transfers published during the joins. The loop ends at the first pass that joins
        // none.
        if (!joined || !all)
            return;
    }
}

}  // namespace lm
