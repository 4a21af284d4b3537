/*
 * Opens, reads, writes and measures a C stream chosen by flags. Open turns the flags into a mode
 * text, refuses what the run times do not agree on, creates missing parent folders for a write and
 * keeps the outcome in result_. The other calls work on stream_ and answer -1 while it is null.
 * ReadFileBytes runs the whole sequence on a local JFile, whose destructor closes the stream on
 * every return.
 */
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
    // Writing and reading together pass IsPortableMode only in this form; kWrite without kRead
    // stays "w" and empties an existing file.
    if (mode == "wrt")
        mode = "at";
    return mode;
}

namespace {

// The mode texts the C run times agree on: "r", "w" or "a", then at most a "t"
// or "b". Windows refuses anything else (reading and writing together, "wr",
// among them), while glibc would quietly drop the letters it does not know.
bool IsPortableMode(const std::string& mode) {
    if (mode.empty() || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a'))
        return false;
    return mode.size() == 1 || (mode.size() == 2 && (mode[1] == 't' || mode[1] == 'b'));
}

}  // namespace

bool JFile::Open(const std::wstring& path, uint32_t flags) {
    Close();
    const std::string mode = ModeFor(flags);
    if (!IsPortableMode(mode)) {
        result_ = EINVAL;  // what the Windows run time answers, on every platform
        return false;
    }
    if (!platform::PathExists(path)) {
        if (!(flags & kWrite)) {
            result_ = -1;
            return false;
        }
        std::wstring parent = ParentFolder(path);
        if (!parent.empty())
            CreateDirectories(parent);
    }
    // Cleared so that a value left by an earlier call is not taken for the reason this open
    // failed.
    errno = 0;
    stream_ = platform::OpenFile(path, mode.c_str());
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
    // Puts the caller's position back, so that measuring between two reads does not disturb them.
    SeekStream(stream_, position, SEEK_SET);
    return size;
}

bool ReadFileBytes(const std::wstring& path, std::string* bytes, size_t maxBytes) {
    JFile file;
    if (!file.Open(path, JFile::kRead | JFile::kBinary))
        return false;
    const int64_t size = file.GetSize();
    if (size < 0 || static_cast<uint64_t>(size) > maxBytes)
        return false;
    std::string read;
    char buffer[16384];
    for (int64_t got; (got = file.Read(buffer, sizeof(buffer))) > 0;) {
        read.append(buffer, static_cast<size_t>(got));
        if (read.size() > maxBytes)
            return false;  // grew while it was read
    }
    // Read gives 0 both at the end of the file and on an error; the stream's error flag tells them
    // apart.
    if (std::ferror(file.Stream()))
        return false;
    // The caller's string is untouched until all checks have passed; an empty one takes over the
    // buffer without a copy.
    if (bytes->empty()) {
        bytes->swap(read);
    } else {
        bytes->append(read);
    }
    return true;
}

}  // namespace lm
