/*
 * Keeps one MD5 per file segment next to a counter of the writes that touched it, so a digest is
 * trusted only while its segment is unchanged. Reset sizes both tables; each write then raises the
 * counter and clears the digest. A digest comes either from a writer through Keep or from reading
 * the file back in Take, and both store it only if the counter still has the value noted
 * beforehand. All fills whatever is still empty. Where both locks are needed, digesting_ is taken
 * before lock_.
 */
#include "download/SegmentDigests.h"

#include <algorithm>
#include <memory>

#include "download/DownloadTypes.h"
#include "download/Md5.h"
#include "system/JFile.h"

namespace lm {

namespace {

// Segments are read and digested in blocks of this size, so a digest needs
// little memory besides the transfers' own buffers.
constexpr size_t kReadBlock = 64 * 1024;

// Digests segment `segment` of the open file into `hex`. False on a short read.
bool DigestSegment(JFile& file, size_t segment, uint64_t fileSize, uint8_t* buffer, std::string* hex) {
    const uint64_t start = static_cast<uint64_t>(segment) * kSegmentSize;
    // The last segment may be short: in a file of 2.5 segments, segment 2 has only half a segment
    // to read.
    uint64_t left = std::min<uint64_t>(kSegmentSize, fileSize - start);
    if (file.Seek(static_cast<int64_t>(start), SEEK_SET) != 0)
        return false;
    Md5 md5;
    while (left > 0) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(left, kReadBlock));
        if (file.Read(buffer, want) != static_cast<int64_t>(want))
            return false;
        md5.Update(buffer, want);
        left -= want;
    }
    *hex = Md5HexUpper(md5.Final());
    return true;
}

}  // namespace

void SegmentDigests::Reset(uint64_t fileSize) {
    std::lock_guard<std::mutex> guard(lock_);
    fileSize_ = fileSize;
    // Rounds up so a partial tail gets its own entry: 2.5 segments give 3, an empty file gives 0.
    const size_t count = static_cast<size_t>((fileSize + kSegmentSize - 1) / kSegmentSize);
    hex_.assign(count, std::string());
    generation_.assign(count, 0);
}

// Merges the written ranges before looking for whole segments, because one segment may be filled
// by several transfers. If one part covers segments 0 to 1.5 and the next 1.5 to 2, neither holds
// segment 1 alone, but together they yield 0 and 1.
std::vector<size_t> SegmentDigests::Written(std::vector<std::pair<uint64_t, uint64_t>> parts,
                                            uint64_t fileSize) {
    std::sort(parts.begin(), parts.end());
    std::vector<size_t> segments;
    auto collect = [&](uint64_t from, uint64_t to) {  // the segments inside [from, to)
        // Rounding `from` up skips a segment whose beginning is missing. The end is capped at
        // fileSize, so a short last segment counts as whole once written to the end of the file.
        for (uint64_t segment = (from + kSegmentSize - 1) / kSegmentSize; segment * kSegmentSize < fileSize;
             ++segment) {
            if (std::min((segment + 1) * kSegmentSize, fileSize) > to)
                break;
            segments.push_back(static_cast<size_t>(segment));
        }
    };
    uint64_t from = 0, to = 0;
    bool open = false;
    for (const auto& [start, current] : parts) {
        if (current <= start)
            continue;
        // Ranges are half-open, so a part starting exactly at `to` continues the run. The max
        // keeps the run's end when a part lies wholly inside it.
        if (open && start <= to) {
            to = std::max(to, current);
            continue;
        }
        if (open)
            collect(from, to);
        from = start;
        to = current;
        open = true;
    }
    // The loop closes a run only when a later one begins, so the last is collected here.
    if (open)
        collect(from, to);
    return segments;
}

// The generation is read under the same lock as the empty digest, which lets Take detect a write
// that happens between the two calls.
std::vector<SegmentDigests::Due> SegmentDigests::DueOf(const std::vector<size_t>& segments) {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<Due> due;
    for (size_t segment : segments) {
        if (segment < hex_.size() && hex_[segment].empty())
            due.push_back({segment, generation_[segment]});
    }
    return due;
}

void SegmentDigests::NoteWrite(uint64_t offset, uint64_t length, uint64_t* generations, size_t capacity) {
    // With no bytes, offset + length - 1 would name the byte before the write, or wrap at offset
    // 0.
    if (length == 0)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    const uint64_t first = offset / kSegmentSize;
    const uint64_t last = (offset + length - 1) / kSegmentSize;
    for (uint64_t segment = first; segment <= last && segment < hex_.size(); ++segment) {
        ++generation_[segment];
        hex_[segment].clear();
        // Slots count from the first segment touched: a write across segments 4 and 5 fills
        // generations[0] and [1]. Segments beyond the capacity are still counted and cleared, just
        // not reported.
        if (segment - first < capacity)
            generations[segment - first] = generation_[segment];
    }
}

void SegmentDigests::Keep(size_t segment, const std::string& hex, uint64_t generation) {
    std::lock_guard<std::mutex> guard(lock_);
    // A digest computed at generation 7 is dropped if another write has since made it 8.
    if (segment < hex_.size() && generation_[segment] == generation)
        hex_[segment] = hex;
}

// Holds digesting_ throughout, so file reads do not overlap with another Take or All, but lock_
// only briefly, so writers need not wait for the disk. A failed open or read ends the pass;
// digests stored before it remain.
void SegmentDigests::Take(const std::wstring& path, const std::vector<Due>& due) {
    if (due.empty())
        return;
    std::lock_guard<std::mutex> digesting(digesting_);
    JFile file;
    if (!file.Open(path, JFile::kRead | JFile::kBinary))
        return;
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[kReadBlock]);
    uint64_t fileSize;
    {
        std::lock_guard<std::mutex> guard(lock_);
        fileSize = fileSize_;
    }
    for (const Due& entry : due) {
        std::string hex;
        if (!DigestSegment(file, entry.segment, fileSize, buffer.get(), &hex))
            return;
        std::lock_guard<std::mutex> guard(lock_);
        // The segment may have been written during the read, in which case the digest could mix
        // old and new bytes and is discarded.
        if (entry.segment < hex_.size() && generation_[entry.segment] == entry.generation)
            hex_[entry.segment] = hex;
    }
}

bool SegmentDigests::All(const std::wstring& path, std::vector<std::string>* hex) {
    // Unlike Take, this keeps lock_ during the reads: NoteWrite waits, so no generation check is
    // needed and the returned list is consistent.
    std::lock_guard<std::mutex> digesting(digesting_);
    std::lock_guard<std::mutex> guard(lock_);
    JFile file;
    std::unique_ptr<uint8_t[]> buffer;
    for (size_t segment = 0; segment < hex_.size(); ++segment) {
        if (!hex_[segment].empty())
            continue;
        // The file is opened at the first missing digest, so a complete table never touches the
        // disk.
        if (!file.IsOpen()) {
            buffer.reset(new uint8_t[kReadBlock]);
            if (!file.Open(path, JFile::kRead | JFile::kBinary))
                return false;
        }
        // DigestSegment assigns its output only after a full read, so a failure leaves this entry
        // empty for a later attempt, and the caller's list untouched.
        if (!DigestSegment(file, segment, fileSize_, buffer.get(), &hex_[segment]))
            return false;
    }
    *hex = hex_;
    return true;
}

std::pair<size_t, size_t> SegmentDigests::Known() const {
    std::lock_guard<std::mutex> guard(lock_);
    const size_t known = static_cast<size_t>(
        std::count_if(hex_.begin(), hex_.end(), [](const std::string& hex) { return !hex.empty(); }));
    return {known, hex_.size()};
}

}  // namespace lm
