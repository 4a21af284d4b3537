#include "download/EngineFile.h"

#include "system/Log.h"

namespace lm {

bool EngineFile::Open(const std::wstring& path, uint64_t size, bool* resume) {
    std::lock_guard<std::shared_mutex> guard(lock_);
    path_ = path;
    digests_.Reset(size);
    // The file has its full size from the start, so a range that never arrived
    // reads as bad segments (which are repaired), not as a shorter file. A
    // resumed download keeps what the file holds.
    if (*resume) {
        if (file_.Reopen(path, size))
            return true;
        *resume = false;  // changed meanwhile: start afresh
    }
    return file_.Open(path, size);
}

void EngineFile::Close() {
    WriteLog("Download_CloseFile.\n");
    std::lock_guard<std::shared_mutex> guard(lock_);
    if (!file_.IsOpen())
        return;
    const bool closed = file_.Close();
    WriteLog("CloseFile %d.\n", closed ? 0 : -1);
}

void EngineFile::Flush() {
    // Writes reach the system as they are made; taking the lock waits for a
    // write under way, so whatever reads the file next sees it.
    std::lock_guard<std::shared_mutex> guard(lock_);
}

bool EngineFile::Write(uint64_t offset, const char* data, size_t length, WriteMark* mark, size_t* written) {
    // Shared: the transfers' writes do not wait for each other. Checked under
    // the lock: once the flag is off and the lock was taken, no write lands
    // any more (the final check relies on it). Stop clears the flag before it
    // takes the lock and the size after, so the size read here is the one the
    // write belongs to.
    std::shared_lock<std::shared_mutex> guard(lock_);
    if (!run_.downloading)
        return false;
    mark->fileSize = run_.fileSize.load();
    *written = file_.WriteAt(offset, data, length);
    // Noted once the bytes are in the file: a digest taken for this note reads them.
    digests_.NoteWrite(offset, length, mark->generations, WriteMark::kCapacity);
    return true;
}

void EngineFile::KeepDigest(size_t segment, const std::string& hex, uint64_t generation) {
    digests_.Keep(segment, hex, generation);
}

void EngineFile::DigestWritten(const std::vector<size_t>& written) {
    std::vector<SegmentDigests::Due> due;
    {
        // A segment's digest is due once its bytes are noted, which is after
        // they are in the file: read through another handle, they are there.
        std::shared_lock<std::shared_mutex> guard(lock_);
        if (!file_.IsOpen())
            return;
        due = digests_.DueOf(written);
    }
    digests_.Take(path_, due);
}

std::pair<size_t, size_t> EngineFile::KnownDigests() const {
    return digests_.Known();
}

bool EngineFile::AllDigests(const std::wstring& path, std::vector<std::string>* hex) {
    return digests_.All(path, hex);
}

}  // namespace lm
