/*
 * POSIX side of the download file, built on one descriptor that is -1 while closed. Opening sets
 * the file's size or checks it, after which threads write at their own offsets through pwrite,
 * which neither uses nor moves the file position. The descriptor has no lock, so opening and
 * closing must not overlap with writes.
 */
#include "download/OutputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include "system/Platform.h"

namespace lm {

static_assert(sizeof(off_t) >= 8, "file positions must be 64-bit");

bool OutputFile::Open(const std::wstring& path, uint64_t size) {
    Close();
    fd_ = ::open(platform::WideToAnsi(path).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0)
        return false;
    // Growing the empty file this way makes unwritten ranges read as zeros.
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
        Close();
        return false;
    }
    return true;
}

bool OutputFile::Reopen(const std::wstring& path, uint64_t size) {
    Close();
    fd_ = ::open(platform::WideToAnsi(path).c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0 || static_cast<uint64_t>(end) != size) {
        Close();
        return false;
    }
    return true;
}

size_t OutputFile::WriteAt(uint64_t offset, const void* data, size_t length) {
    size_t done = 0;
    while (fd_ >= 0 && done < length) {
        const ssize_t n = ::pwrite(fd_, static_cast<const char*>(data) + done, length - done,
                                   static_cast<off_t>(offset + done));
        // A signal may interrupt the call before anything is written; the same range is tried
        // again. Short writes also loop, continuing from `done`.
        if (n < 0 && errno == EINTR)
            continue;
        // Zero ends the loop as well, since retrying without progress could spin forever.
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

bool OutputFile::Close() {
    if (fd_ < 0)
        return true;
    const int closed = ::close(fd_);
    // Cleared even if close reported an error: the number may already belong to another file, so a
    // second close could hit that one.
    fd_ = -1;
    return closed == 0;
}

bool OutputFile::IsOpen() const {
    return fd_ >= 0;
}

}  // namespace lm
