/*
 * Takes one engine table per renewal and derives all shown figures from it under a single lock.
 * Renew feeds the speed sampler and the time estimator, then stores their results; Read and
 * Transfers copy those out without computing anything.
 */
#include "controller/ProgressModel.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace lm {

uint32_t RunningSpeed(const DownloadInfo& info) {
    uint64_t sum = 0;
    for (const auto& entry : info.items) {
        if (entry.second.state == E_Status_Runing)
            sum += entry.second.speed;
    }
    // Capped at the signed limit so that the cast to int32_t in Renew cannot turn negative.
    return static_cast<uint32_t>(std::min<uint64_t>(sum, INT32_MAX));
}

std::optional<ProgressFigures> ProgressModel::Renew(std::optional<DownloadInfo> info,
                                                    uint32_t downloadStartTick, uint32_t nowMs) {
    std::lock_guard<std::mutex> hold(lock_);
    uint64_t downloaded = 0;
    uint64_t total = 0;
    uint32_t linkSpeed = 0;
    if (info) {
        linkSpeed = RunningSpeed(*info);
        downloaded = info->received;
        total = info->fileSize;
        // Skipped without an engine, so the estimator keeps its last samples, whereas the speed
        // sampler below is given 0 bytes and starts over.
        timeLeft_.Observe(downloaded, total, nowMs);
    }
    const bool engineThere = info.has_value();
    // The sizes and speeds were read out above because the table's contents move away here.
    table_ = std::move(info);
    readout_ = ReadProgress(downloaded, total, speed_.Sample(downloaded, nowMs));
    secondsLeft_ = timeLeft_.SecondsLeft();
    if (!engineThere)
        return std::nullopt;
    ProgressFigures figures;
    figures.percent = readout_.percent;
    figures.linkSpeed = static_cast<int32_t>(linkSpeed);
    figures.averageSpeed = AverageSpeed(downloaded, downloadStartTick, nowMs);
    return figures;
}

void ProgressModel::Read(ProgressSnapshot* into) const {
    std::lock_guard<std::mutex> hold(lock_);
    into->readout = readout_;
    into->secondsLeft = secondsLeft_;
}

// Hands out a copy, so the caller can use it after the lock is released; on false `info` is left
// unchanged.
bool ProgressModel::Transfers(DownloadInfo* info) const {
    std::lock_guard<std::mutex> hold(lock_);
    if (!table_)
        return false;
    *info = *table_;
    return true;
}

}  // namespace lm
