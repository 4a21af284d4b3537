// HeldFile: the verified download, held open from its final check until the
// elevated installer has started. On Windows the handle is read-only and shares
// reading only, so no other program can write, replace, rename or delete the
// file while it is held: what was checked is what runs. Elsewhere the file is
// only kept open (POSIX has no mandatory sharing modes); the tests there check
// the digest, not the lock.
#pragma once

#include <cstdint>
#include <string>

#include "download/Md5.h"

namespace lm {

class HeldFile {
public:
    HeldFile() = default;
    ~HeldFile() { Close(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // Opens an existing file for reading, denying writers and deleters. False
    // when it is missing or someone else has it open for writing.
    bool Open(const std::wstring& path);
    void Close();
    bool IsOpen() const;

    // The MD5 of the whole file, read through this handle from offset 0.
    bool Digest(Md5Digest* digest) const;
    // True when the file's MD5 equals `expectedHex` (either case).
    bool Matches(const std::string& expectedHex) const;

    // The system's handle (a HANDLE on Windows), for reading the signature of
    // exactly this file; null when closed.
    void* NativeHandle() const;

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace lm
