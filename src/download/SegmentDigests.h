// The segments' digests taken ahead: while the transfers run, the dispatcher
// digests each 1 MiB segment as soon as all its bytes are written, so the final
// check reads only what was written since. A write into a segment drops its
// digest (it is taken again later). With every segment's digest at hand the
// check decides as a full read does: all match, the file passes; otherwise the
// whole-file digest decides first, and the differing segments are the bad ones.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace lm {

class SegmentDigests {
public:
    // Forgets every digest; the file has `fileSize` bytes.
    void Reset(uint64_t fileSize);

    // The segments of a file of `fileSize` bytes that lie wholly inside the
    // written parts [start, current) of its ranges.
    static std::vector<size_t> Written(std::vector<std::pair<uint64_t, uint64_t>> parts, uint64_t fileSize);

    // A segment to digest, and the write generation it must still have when
    // its digest is kept.
    struct Due {
        size_t segment = 0;
        uint64_t generation = 0;
    };
    // Which of `segments` have no digest yet. The generation given is that of
    // the last write noted, whose bytes are in the file (see NoteWrite).
    std::vector<Due> DueOf(const std::vector<size_t>& segments);
    // Call for every write once its bytes are in the file: a digest due after
    // the note reads them, and one kept with an older generation is refused.
    // Puts the new write generation of the first `capacity` segments the write
    // touches into `generations`.
    void NoteWrite(uint64_t offset, uint64_t length, uint64_t* generations = nullptr, size_t capacity = 0);
    // Keeps `hex` as the digest of `segment` unless a write came in after the
    // one that left it at `generation` (a transfer that digested it as it wrote it).
    void Keep(size_t segment, const std::string& hex, uint64_t generation);
    // Digests the due segments, reading the file through its own handle, and
    // keeps each digest unless a write came in meanwhile.
    void Take(const std::wstring& path, const std::vector<Due>& due);
    // Every segment's digest (upper-case hex), taking the missing ones now; call
    // with the file's writes held off and flushed. False when it cannot be read.
    bool All(const std::wstring& path, std::vector<std::string>* hex);
    // Segments with a digest at hand, of how many.
    std::pair<size_t, size_t> Known() const;

private:
    std::mutex digesting_;  // one reader at a time: All waits for a Take under way and keeps its work
    mutable std::mutex lock_;
    uint64_t fileSize_ = 0;
    std::vector<std::string> hex_;  // empty: no digest
    std::vector<uint64_t> generation_;
};

}  // namespace lm
