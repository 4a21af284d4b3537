/*
 * Keeps an MD5 state in step with a growing file. Frontier finds how far the file is written
 * without a gap, Publish raises published_ to it, and Advance digests from digested_ up to that
 * mark. NoteWrite compares with published_ rather than digested_, so it also covers bytes being
 * read at that moment. Once set, spoiled_ stays set, and Advance and Whole then do nothing.
 */
#include "download/PrefixDigest.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "system/JFile.h"

namespace lm {

namespace {

constexpr size_t kReadBlock = 256 * 1024;

// Digests the file's bytes [from, end) (to its end when end is 0) into `md5`.
bool ReadInto(const std::wstring& path, uint64_t from, uint64_t end, Md5* md5, uint64_t* read) {
    JFile file;
    if (!file.Open(path, JFile::kRead | JFile::kBinary) ||
        file.Seek(static_cast<int64_t>(from), SEEK_SET) != 0)
        return false;
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[kReadBlock]);
    *read = 0;
    for (;;) {
        size_t want = kReadBlock;
        if (end != 0)
            want = static_cast<size_t>(std::min<uint64_t>(want, end - from - *read));
        if (want == 0)
            return true;
        const int64_t got = file.Read(buffer.get(), want);
        if (got < 0)
            return false;
        md5->Update(buffer.get(), static_cast<size_t>(got));
        *read += static_cast<uint64_t>(got);
        // A short read means the end of the file or an error, and ferror tells them apart. A file
        // that ends before end still gives true, so Advance compares the count.
        if (static_cast<size_t>(got) < want)
            return !std::ferror(file.Stream());
    }
}

}  // namespace

// Walks the ranges in order of start until a gap: [0,100), [100,150), [300,400) gives 150.
uint64_t PrefixDigest::Frontier(std::vector<std::pair<uint64_t, uint64_t>> written) {
    std::sort(written.begin(), written.end());
    uint64_t frontier = 0;
    for (const auto& [start, current] : written) {
        if (start > frontier)
            break;
        frontier = std::max(frontier, current);
    }
    return frontier;
}

void PrefixDigest::Publish(uint64_t frontier) {
    if (frontier > published_.load())
        published_ = frontier;
}

void PrefixDigest::NoteWrite(uint64_t offset) {
    if (offset < published_.load())
        spoiled_ = true;
}

void PrefixDigest::Advance(const std::wstring& path) {
    std::lock_guard<std::mutex> guard(lock_);
    const uint64_t end = published_.load();
    if (spoiled_.load() || end <= digested_)
        return;
    uint64_t read = 0;
    if (!ReadInto(path, digested_, end, &md5_, &read) || read != end - digested_) {
        // md5_ may have taken in part of the bytes and no longer matches digested_, so it cannot
        // be resumed.
        spoiled_ = true;
        return;
    }
    digested_ = end;
}

bool PrefixDigest::Whole(const std::wstring& path, std::string* hex) {
    std::lock_guard<std::mutex> guard(lock_);
    if (spoiled_.load() || !hex)
        return false;
    Md5 rest = md5_;  // a copy: a later check starts again from the digested prefix
    uint64_t read = 0;
    if (!ReadInto(path, digested_, 0, &rest, &read))
        return false;
    *hex = Md5HexUpper(rest.Final());
    // NoteWrite does not take lock_, so a write may have spoiled the prefix during the read; hex
    // counts only when this returns true.
    return !spoiled_.load();
}

uint64_t PrefixDigest::Digested() const {
    std::lock_guard<std::mutex> guard(lock_);
    return digested_;
}

}  // namespace lm
