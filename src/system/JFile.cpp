#include "system/JFile.h"

#include <cerrno>

#include "system/Folders.h"
#include "system/Platform.h"

namespace lm {

JFile::~JFile() {
    Close();
}

std::string JFile::ModeFor(uint32_t flags) {
    std::string mode;
    if (flags & kWrite)
        mode += 'w';
    if (flags & kRead)
        mode += 'r';
    if (flags & kText) {
        mode += 't';
    } else if (flags & kBinary) {
        mode += 'b';
    }
    if (mode == "wrt")
        mode = "at";
    return mode;
}

bool JFile::Open(const std::wstring& path, uint32_t flags) {
    Close();
    if (!platform::PathExists(path)) {
        if (!(flags & kWrite)) {
            result_ = -1;
            return false;
        }
        std::wstring parent = ParentFolder(path);
        if (!parent.empty())
            CreateDirectories(parent);
    }
    errno = 0;
    stream_ = platform::OpenFile(path, ModeFor(flags).c_str());
    result_ = stream_ ? 0 : (errno != 0 ? errno : EINVAL);
    return stream_ != nullptr;
}

void JFile::Close() {
    if (stream_)
        std::fclose(stream_);
    stream_ = nullptr;
}

int64_t JFile::Read(void* buffer, size_t count) {
    if (!stream_)
        return -1;
    return static_cast<int64_t>(std::fread(buffer, 1, count, stream_));
}

int64_t JFile::Write(const void* buffer, size_t count) {
    if (!stream_)
        return -1;
    return static_cast<int64_t>(std::fwrite(buffer, 1, count, stream_));
}

int JFile::Seek(int64_t offset, int origin) {
    if (!stream_)
        return -1;
    return SeekStream(stream_, offset, origin) == 0 ? 0 : -1;
}

int64_t JFile::Tell() {
    if (!stream_)
        return -1;
    return TellStream(stream_);
}

int64_t JFile::GetSize() {
    if (!stream_)
        return -1;
    int64_t position = TellStream(stream_);
    if (position < 0 || SeekStream(stream_, 0, SEEK_END) != 0)
        return -1;
    int64_t size = TellStream(stream_);
    SeekStream(stream_, position, SEEK_SET);
    return size;
}

bool ReadFileBytes(const std::wstring& path, std::string* bytes) {
    JFile file;
    if (!file.Open(path, JFile::kRead | JFile::kBinary))
        return false;
    char buffer[16384];
    for (int64_t got; (got = file.Read(buffer, sizeof(buffer))) > 0;)
        bytes->append(buffer, static_cast<size_t>(got));
    return !std::ferror(file.Stream());
}

}  // namespace lm
