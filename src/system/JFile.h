// JFile: a C stream with a wide path, opened by flags rather than a mode text,
// that creates the missing folders of a file it is asked to write. Portable:
// the Windows build opens through the C run time's wide open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace lm {

class JFile {
public:
    enum Flags : uint32_t {
        kRead = 0x1,
        kWrite = 0x2,
        kText = 0x100,
        kBinary = 0x200,
    };

    JFile() = default;
    // Closes a stream the caller left open.
    virtual ~JFile();
    JFile(const JFile&) = delete;
    JFile& operator=(const JFile&) = delete;

    // Closes any open stream, then opens `path`. Mode text: "w" for kWrite,
    // then "r" for kRead, then "t" for kText or else "b" for kBinary; the
    // combination "wrt" becomes "at" (append in text mode, created when
    // missing). A mode the C run time refuses ("wr", "wrb": reading and
    // writing without text) fails with ResultCode() EINVAL and touches nothing.
    // When the file does not exist: with kWrite its missing parent folders are
    // created first; without kWrite the call fails and ResultCode() is -1.
    // Otherwise ResultCode() is 0 or the errno of the open.
    bool Open(const std::wstring& path, uint32_t flags);
    void Close();

    bool IsOpen() const { return stream_ != nullptr; }
    FILE* Stream() const { return stream_; }
    int ResultCode() const { return result_; }

    // Bytes transferred; -1 when no stream is open.
    int64_t Read(void* buffer, size_t count);
    int64_t Write(const void* buffer, size_t count);

    // 0 on success, -1 on failure or when no stream is open. `origin` is
    // SEEK_SET, SEEK_CUR or SEEK_END.
    int Seek(int64_t offset, int origin);
    int SeekToBegin() { return Seek(0, SEEK_SET); }
    int SeekToEnd() { return Seek(0, SEEK_END); }
    // Current position; -1 when no stream is open.
    int64_t Tell();
    // Size of the file (seeks to the end and back); -1 when no stream is open.
    int64_t GetSize();

    // The mode text Open uses for `flags`.
    static std::string ModeFor(uint32_t flags);

private:
    // 64-bit stream positioning of the platform's C library.
    static int SeekStream(FILE* stream, int64_t offset, int origin);
    static int64_t TellStream(FILE* stream);

    FILE* stream_ = nullptr;
    int result_ = 0;
};

// The whole contents of a file, read in binary mode, appended to `bytes`.
// False when the file cannot be opened, a read fails or the file holds more
// than `maxBytes` (then nothing is appended).
bool ReadFileBytes(const std::wstring& path, std::string* bytes, size_t maxBytes = SIZE_MAX);

}  // namespace lm
