#include "download/HeldFile.h"

#include <windows.h>

#include <vector>

namespace lm {

namespace {
constexpr DWORD kReadChunk = 1u << 20;
}

bool HeldFile::Open(const std::wstring& path) {
    Close();
    // Read access with read sharing only: an open for writing or deleting by
    // anyone fails while this handle lives, and this open fails while someone
    // still writes the file. The elevated start opens it for execution, which
    // read sharing allows.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    handle_ = handle;
    return true;
}

void HeldFile::Close() {
    if (handle_)
        CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
}

bool HeldFile::IsOpen() const {
    return handle_ != nullptr;
}

void* HeldFile::NativeHandle() const {
    return handle_;
}

bool HeldFile::Digest(Md5Digest* digest) const {
    if (!handle_)
        return false;
    std::vector<char> buffer(kReadChunk);
    Md5 md5;
    uint64_t position = 0;
    for (;;) {
        // Positioned reads: the handle's own file pointer (which WinVerifyTrust
        // may move) does not matter.
        OVERLAPPED at = {};
        at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD read = 0;
        if (!ReadFile(static_cast<HANDLE>(handle_), buffer.data(), kReadChunk, &read, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF)
                break;
            return false;
        }
        if (read == 0)
            break;
        md5.Update(buffer.data(), read);
        position += read;
    }
    *digest = md5.Final();
    return true;
}

}  // namespace lm
