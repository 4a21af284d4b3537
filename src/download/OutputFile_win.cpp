#include "download/OutputFile.h"

#include <windows.h>

namespace lm {

bool OutputFile::Open(const std::wstring& path, uint64_t size) {
    Close();
    // Readers (the segment digests) open the file while it is written; no one
    // else may write, rename or delete it during the download.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    handle_ = handle;
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) || !SetEndOfFile(handle)) {
        Close();
        return false;
    }
    return true;
}

bool OutputFile::Reopen(const std::wstring& path, uint64_t size) {
    Close();
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    handle_ = handle;
    LARGE_INTEGER length;
    if (!GetFileSizeEx(handle, &length) || static_cast<uint64_t>(length.QuadPart) != size) {
        Close();
        return false;
    }
    return true;
}

size_t OutputFile::WriteAt(uint64_t offset, const void* data, size_t length) {
    size_t done = 0;
    while (handle_ && done < length) {
        // The OVERLAPPED offset positions this write alone: no shared file
        // pointer, so transfers write concurrently without a seek.
        OVERLAPPED at = {};
        const uint64_t position = offset + done;
        at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        const size_t chunk = length - done > 0x40000000u ? 0x40000000u : length - done;
        DWORD written = 0;
        if (!WriteFile(static_cast<HANDLE>(handle_), static_cast<const char*>(data) + done,
                       static_cast<DWORD>(chunk), &written, &at) ||
            written == 0)
            break;
        done += written;
    }
    return done;
}

bool OutputFile::Close() {
    if (!handle_)
        return true;
    const BOOL closed = CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
    return closed != 0;
}

bool OutputFile::IsOpen() const {
    return handle_ != nullptr;
}

}  // namespace lm
