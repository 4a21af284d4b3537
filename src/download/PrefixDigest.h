// The whole-file digest computed ahead: while the transfers run, the dispatcher
// digests the file's contiguous written prefix as it grows, so the final check
// reads only the rest of the file. A write below what is (or is being)
// digested spoils it, and the check then reads the whole file as before: the
// verdict is always that of the file's bytes as they stand.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "download/Md5.h"

namespace lm {

class PrefixDigest {
public:
    // How far the bytes from 0 on are all written, given each range's written
    // part [start, current).
    static uint64_t Frontier(std::vector<std::pair<uint64_t, uint64_t>> written);

    // Call with the file's writes held off and its writes flushed: the bytes
    // below `frontier` are final unless a later NoteWrite says otherwise.
    void Publish(uint64_t frontier);
    // Call for every write (with the writes serialised like for Publish).
    void NoteWrite(uint64_t offset);
    // Digests what was published and not digested yet, reading the file itself.
    void Advance(const std::wstring& path);
    // The digest of the whole file, reading only what was not digested yet
    // (flush the file's writes first). False when spoiled or unreadable.
    bool Whole(const std::wstring& path, std::string* hex);
    uint64_t Digested() const;

private:
    mutable std::mutex lock_;  // md5_ and digested_: the dispatcher advances, a check finishes
    Md5 md5_;
    uint64_t digested_ = 0;
    std::atomic<uint64_t> published_{0};
    std::atomic<bool> spoiled_{false};
};

}  // namespace lm
