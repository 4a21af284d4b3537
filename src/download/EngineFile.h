// EngineFile: the output file as the transfers share it. Every block is written
// at its own 64-bit position, and this part's lock is the run's gate: a write
// holds it shared (transfers write side by side; the system orders writes at
// their own positions) while it checks that the run is still downloading,
// reads the file size the write belongs to, writes and notes the write with
// the segment digests taken ahead (SegmentDigests, kept here for the file).
// Stop clears the flag before it closes the file (exclusively) and the size
// after, so once the flag is off and the lock was taken no write lands any
// more, and taking it exclusively waits for every write under way (the final
// check relies on both). A write is noted after its bytes are in the file, so
// a digest taken of what a note announced reads those bytes.
//
// Contract: the lock is a leaf. Nothing here calls back into the engine, and
// the segment digests are read outside it (they have their own locks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "download/OutputFile.h"
#include "download/RunFlags.h"
#include "download/SegmentDigests.h"

namespace lm {

class EngineFile {
public:
    // The write generations of the (first few) segments a block touched, and
    // the file size the write was made against (taken under the file lock, so a
    // Stop that clears the size later cannot change what the digest sees).
    struct WriteMark {
        static constexpr size_t kCapacity = 4;
        uint64_t generations[kCapacity] = {};
        uint64_t fileSize = 0;
    };

    explicit EngineFile(const RunFlags& run) : run_(run) {}
    EngineFile(const EngineFile&) = delete;
    EngineFile& operator=(const EngineFile&) = delete;

    // Opens `path` with `size` bytes and forgets every digest taken ahead. With
    // `*resume` set, first tries to keep the file as it is (an earlier run's
    // good segments); clears `*resume` when that file changed meanwhile and is
    // started afresh instead.
    bool Open(const std::wstring& path, uint64_t size, bool* resume);
    // Logs and closes the file when it is open.
    void Close();
    // Waits for a write under way, so whatever reads the file next sees it.
    void Flush();
    // Writes `length` bytes at `offset` when the run still downloads; false
    // (nothing written) when it does not. `*written` is what the system took.
    bool Write(uint64_t offset, const char* data, size_t length, WriteMark* mark, size_t* written);

    // The digests taken ahead (see SegmentDigests).
    void KeepDigest(size_t segment, const std::string& hex, uint64_t generation);
    // Digests the segments of `written` that have no digest yet (nothing when
    // the file is closed).
    void DigestWritten(const std::vector<size_t>& written);
    std::pair<size_t, size_t> KnownDigests() const;
    bool AllDigests(const std::wstring& path, std::vector<std::string>* hex);

private:
    const RunFlags& run_;
    std::shared_mutex lock_;
    OutputFile file_;
    std::wstring path_;  // set by Open before any transfer exists; read-only afterwards
    SegmentDigests digests_;
};

}  // namespace lm
