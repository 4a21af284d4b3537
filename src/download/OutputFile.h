// OutputFile: the download's file, written at 64-bit positions from several
// transfer threads at once. Every write goes straight to the system at its own
// offset (no shared file position, no stdio buffer to flush), so what is written
// is readable through another handle at once and the transfers need no lock
// around seek-and-write pairs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lm {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile() { Close(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates (or truncates) `path` and gives it `size` bytes, so a range that
    // never arrives reads as zeros rather than as a shorter file.
    bool Open(const std::wstring& path, uint64_t size);
    // Opens an existing file of exactly `size` bytes without changing it, to
    // fetch only what it lacks. False when it is missing or of another size.
    bool Reopen(const std::wstring& path, uint64_t size);
    // Bytes written at `offset` (all of `length` unless the system refuses).
    size_t WriteAt(uint64_t offset, const void* data, size_t length);
    // True when the file was closed cleanly (or was not open).
    bool Close();
    bool IsOpen() const;

private:
#ifdef _WIN32
    void* handle_ = nullptr;  // HANDLE; null when closed
#else
    int fd_ = -1;
#endif
};

}  // namespace lm
