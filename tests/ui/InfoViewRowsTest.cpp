// The info view's table and its hand-over: rows from the engine's item table,
// at most one refresh a second, and a queue writers never wait on.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ui/setup/InfoViewRows.h"

namespace lm {
namespace {

// `start`, `current` and `end` are absolute offsets in the whole file, and `end` is the range's
// last byte: a 2 MiB range from 2097152 ends at 4194303, and its halfway `current` is 3145728.
DownloadItemInfo Item(int32_t id, uint64_t start, uint64_t current, uint64_t end, uint32_t speed,
                      ItemState state) {
    DownloadItemInfo item;
    item.id = id;
    item.start = start;
    item.current = current;
    item.end = end;
    item.speed = speed;
    item.state = state;
    // The id's digits go straight onto the host text, so each item has its own URL and a row that
    // took another item's would fail.
    item.url = "http://127.0.0.1" + std::to_string(id) + "/download/lumetra/LumetraPC_full.exe";
    return item;
}

TEST(InfoViewRowsTest, ColumnsAndTitles) {
    const char* titles[] = {"Num", "Start", "End", "Current", "Rate", "Speed", "Status", "Url"};
    const int widths[] = {100, 100, 100, 100, 50, 100, 150, 450};
    // The order matters beyond the header: the tests below read cells by these indices, such as 3
    // for Current and 4 for Rate. Both local arrays need an entry per column, or this loop reads
    // past their end.
    for (int i = 0; i < kInfoColumnCount; ++i) {
        EXPECT_STREQ(kInfoColumns[static_cast<size_t>(i)].title, titles[i]);
        EXPECT_EQ(kInfoColumns[static_cast<size_t>(i)].width, widths[i]);
    }
}

TEST(InfoViewRowsTest, OneRowPerTransferAndTheTotal) {
    DownloadInfo info;
    for (int32_t id = 0; id < 10; ++id)
        info.items[id] = Item(id, id * 2097152ull, id * 2097152ull + 1048576, id * 2097152ull + 2097151, 1000,
                              E_Status_Runing);
    // Its speed stays 1000, so the state alone keeps it out of the total: 9000 / 1024 is 8.79,
    // where all ten would give 9.77.
    info.items[3].state = E_Status_Succeed;  // a finished range no longer counts
    const std::vector<InfoRow> rows = TransferRows(info);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[1][0], "1");
    EXPECT_EQ(rows[1][1], "2.00MB");
    // The Current cell counts from the range's own start: 3145728 - 2097152 = 1048576.
    EXPECT_EQ(rows[1][3], "1024.00KB");  // 1,048,576 bytes are still kilobytes
    EXPECT_EQ(rows[1][4], "50.00");
    EXPECT_EQ(rows[1][5], "1000Byte/s");
    EXPECT_EQ(rows[1][6], "E_Status_Runing");
    EXPECT_EQ(rows[1][7], "http://127.0.0.11/download/lumetra/LumetraPC_full.exe");
    EXPECT_EQ(rows[3][6], "E_Status_Succeed");
    EXPECT_EQ(rows[10][0], "Total Speed:");
    EXPECT_EQ(rows[10][1], "8.79KB");  // nine running ranges at 1000 bytes a second
}

TEST(InfoViewRowsTest, SizesStatesAndOddRanges) {
    DownloadInfo info;
    info.items[0] = Item(0, 0, 0, 1048576, 1025, E_Status_StopByDispatch);
    info.items[1] = Item(1, 0, 0, 1048577, 0, E_Status_Fail);
    info.items[2] = Item(2, 500, 501, 500, 0, E_Status_Replaced);  // a one-byte range, done
    info.items[3] = Item(3, 500, 500, 500, 0, E_Status_Runing);    // the same, not started
    info.items[4] =
        Item(4, 0, 0x100000010ull, 0x100000020ull, 0, E_Status_Runing);  // past 4 GiB: low 32 bits
    const std::vector<InfoRow> rows = TransferRows(info);
    EXPECT_EQ(rows[0][2], "1024.00KB");
    EXPECT_EQ(rows[0][5], "1.00KB/s");
    EXPECT_EQ(rows[0][6], "E_Status_StopByDispatch");
    EXPECT_EQ(rows[1][2], "1.00MB");
    EXPECT_EQ(rows[1][6], "E_Status_Fail");
    // The end belongs to the range, so its length is 500 - 500 + 1 = 1 and one byte done gives
    // 100.00. Without the + 1 the rate would divide by zero.
    EXPECT_EQ(rows[2][4], "100.00");
    EXPECT_EQ(rows[2][6], "E_Status_Replaced");
    EXPECT_EQ(rows[3][4], "0.00");
    // 0x100000020 keeps only 0x20, which is 32.
    EXPECT_EQ(rows[4][2], "32Byte");
}

TEST(InfoViewRowsTest, RefreshAtMostOnceASecond) {
    RefreshGate gate;
    EXPECT_TRUE(gate.Due(5000));
    // A refused call doesn't restart the second: 6000 is due because it counts from 5000, not from
    // the refusals at 5500 and 5999.
    EXPECT_FALSE(gate.Due(5500));
    EXPECT_FALSE(gate.Due(5999));
    EXPECT_TRUE(gate.Due(6000));
    EXPECT_TRUE(gate.Due(7200));
}

TEST(UpdateQueueTest, KeepsTheOrderAndWakesOncePerBatch) {
    UpdateQueue<int> queue;
    // Push returns true when it finds the queue empty, the moment a sleeping reader needs waking.
    // 2 joins the waiting batch; once TakeAll has emptied the queue, 3 wakes the reader again.
    EXPECT_TRUE(queue.Push(1));
    EXPECT_FALSE(queue.Push(2));
    const auto first = queue.TakeAll();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], 1);
    EXPECT_TRUE(queue.Push(3));
    EXPECT_EQ(queue.TakeAll().size(), 1u);

    // Writers on several threads, the reader taking batches meanwhile: each
    // writer's updates arrive complete and in its own order.
    constexpr int kWriters = 4;
    constexpr int kEach = 2000;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&queue, w] {
            for (int i = 0; i < kEach; ++i)
                queue.Push(w * kEach + i);
        });
    // Each value carries its writer: 4001 is writer 2's second update. Starting at -1 lets writer
    // 0's value 0 pass, and the strict comparison catches a repeat as well as a swap.
    std::vector<int> last(kWriters, -1);
    int taken = 0;
    // The loop ends by count, so a hang here points to a lost update.
    while (taken < kWriters * kEach) {
        for (int value : queue.TakeAll()) {
            const int writer = value / kEach;
            EXPECT_GT(value, last[static_cast<size_t>(writer)]);
            last[static_cast<size_t>(writer)] = value;
            ++taken;
        }
        std::this_thread::yield();
    }
    for (std::thread& writer : writers)
        writer.join();
}

}  // namespace
}  // namespace lm
