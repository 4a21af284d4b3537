/*
 * Turns the engine's item table into text rows for the info view and decides when a new table is
 * due. TransferRows formats each item through Size32 and RateText and adds a total row;
 * RefreshGate keeps the time of the last accepted refresh and has no lock of its own.
 */
#include "ui/setup/InfoViewRows.h"

#include "system/NumberText.h"
#include "system/Strings.h"

namespace lm {

const std::array<InfoColumn, kInfoColumnCount> kInfoColumns = {{
    {"Num", 100},
    {"Start", 100},
    {"End", 100},
    {"Current", 100},
    {"Rate", 50},
    {"Speed", 100},
    {"Status", 150},
    {"Url", 450},
}};

namespace {

std::string Size32(uint64_t bytes) {
    return SizeText(static_cast<uint32_t>(bytes));
}

// (current - start) x 100 / (end - start); a one-byte range (end = start) is
// 0 or 100 instead of a division by zero.
std::string RateText(const DownloadItemInfo& item) {
    // Converted before subtracting, as an unsigned difference would wrap if current were below
    // start. Start 100, end 300 and current 150 give 50 x 100 / 200, shown as "25.00".
    const double done = static_cast<double>(item.current) - static_cast<double>(item.start);
    const double span = static_cast<double>(item.end) - static_cast<double>(item.start);
    const double rate = span > 0 ? done * 100.0 / span : (done > 0 ? 100.0 : 0.0);
    return StrFormat("%.2f", rate);
}

}  // namespace

std::vector<InfoRow> TransferRows(const DownloadInfo& info) {
    std::vector<InfoRow> rows;
    uint64_t totalSpeed = 0;
    for (const auto& entry : info.items) {
        const DownloadItemInfo& item = entry.second;
        InfoRow row;
        row[0] = StrFormat("%d", item.id);
        row[1] = Size32(item.start);
        row[2] = Size32(item.end);
        row[3] = Size32(item.current - item.start);
        row[4] = RateText(item);
        row[5] = Size32(item.speed) + "/s";
        row[6] = ItemStateName(item.state);
        row[7] = item.url;
        rows.push_back(row);
        if (item.state == E_Status_Runing)
            totalSpeed += item.speed;
    }
    // The six cells after the sum stay empty strings.
    InfoRow total;
    total[0] = "Total Speed:";
    total[1] = Size32(totalSpeed);
    rows.push_back(total);
    return rows;
}

bool RefreshGate::Due(uint32_t nowMs) {
    // The unsigned difference survives the wrap of the millisecond counter: last 4294967000 and
    // now 704 give 1000, which is due. Without refreshed_, a first call at 500 would be refused,
    // because lastMs_ starts at 0.
    if (refreshed_ && nowMs - lastMs_ < periodMs_)
        return false;
    refreshed_ = true;
    lastMs_ = nowMs;
    return true;
}

}  // namespace lm
