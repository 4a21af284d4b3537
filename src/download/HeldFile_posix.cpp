/*
 * Holds the file through a POSIX descriptor, where -1 means closed, and hashes it in 1 MiB pieces
 * through that descriptor.
 */
#include "download/HeldFile.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <vector>

#include "system/Platform.h"

namespace lm {

namespace {
constexpr size_t kReadChunk = 1u << 20;
}

bool HeldFile::Open(const std::wstring& path) {
    Close();
    fd_ = ::open(platform::WideToAnsi(path).c_str(), O_RDONLY | O_CLOEXEC);
    return fd_ >= 0;
}

void HeldFile::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool HeldFile::IsOpen() const {
    return fd_ >= 0;
}

// Null even while the file is open, so only IsOpen tells whether it is held.
void* HeldFile::NativeHandle() const {
    return nullptr;
}

bool HeldFile::Digest(Md5Digest* digest) const {
    if (fd_ < 0)
        return false;
    std::vector<char> buffer(kReadChunk);
    Md5 md5;
    off_t position = 0;
    for (;;) {
        // pread leaves the descriptor's offset alone, so each Digest call starts at byte 0.
        const ssize_t n = ::pread(fd_, buffer.data(), kReadChunk, position);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        md5.Update(buffer.data(), static_cast<size_t>(n));
        position += n;
    }
    *digest = md5.Final();
    return true;
}

}  // namespace lm
