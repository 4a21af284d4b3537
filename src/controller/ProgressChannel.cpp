/*
 * Converts progress values to and from their channel text and holds the platform-neutral half of
 * the shared block. Create or Open obtains a block through the platform functions, after which
 * Read and Write work through view_ until Close drops it. A single lock guards block_ and view_
 * within this process; it does not reach the process at the other end.
 */
#include "controller/ProgressChannel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "system/Strings.h"

namespace lm {

namespace {
// Ten digits fit easily in 64 bits, so strtoll cannot overflow.
constexpr size_t kMaxProgressDigits = 10;
}  // namespace

// The label before the colon is not checked: "pos:250" gives 250, "pos:-5" gives -5, and "pos:" or
// "a:1:2" gives nothing.
std::optional<int64_t> ParseProgressText(const std::string& text) {
    const std::vector<std::string> parts = SplitString(text, ':');
    if (parts.size() != 2)
        return std::nullopt;
    const std::string& value = parts[1];
    const size_t digitsStart = !value.empty() && value[0] == '-' ? 1 : 0;
    const size_t digits = value.size() - digitsStart;
    if (digits == 0 || digits > kMaxProgressDigits)
        return std::nullopt;
    for (size_t i = digitsStart; i < value.size(); ++i) {
        // The cast matters because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(value[i])))
            return std::nullopt;
    }
    return std::strtoll(value.c_str(), nullptr, 10);
}

std::string ProgressText(uint32_t permille) {
    return StrFormat("pos:%u", permille);
}

ProgressChannel::~ProgressChannel() {
    Close();
}

bool ProgressChannel::Create(const std::wstring& name) {
    std::lock_guard<std::mutex> hold(lock_);
    if (block_)
        return false;
    block_ = CreateBlock(name);
    if (!block_)
        return false;
    view_ = ViewOf(*block_);
    // A block that already existed under this name may hold an older text, which must not be read
    // as progress.
    std::memset(view_, 0, kProgressChannelSize);
    return true;
}

bool ProgressChannel::Open(const std::wstring& name, uint32_t* error) {
    std::lock_guard<std::mutex> hold(lock_);
    if (block_)
        return false;
    uint32_t openError = 0;
    block_ = OpenBlock(name, openError);
    // Set to 0 on success, but left untouched by the early return above.
    if (error)
        *error = openError;
    if (!block_)
        return false;
    view_ = ViewOf(*block_);
    return true;
}

std::string ProgressChannel::Read() {
    std::lock_guard<std::mutex> hold(lock_);
    if (!view_)
        return {};
    // The writer is another process: copy at most the block, up to the first NUL.
    size_t length = 0;
    while (length < kProgressChannelSize - 1 && view_[length] != '\0')
        ++length;
    return std::string(view_, length);
}

bool ProgressChannel::Write(const std::string& text) {
    std::lock_guard<std::mutex> hold(lock_);
    if (!view_)
        return false;
    // One byte is kept back for the NUL, so a longer text is cut to 4,095 characters.
    const size_t length = std::min(text.size(), kProgressChannelSize - 1);
    std::memcpy(view_, text.data(), length);
    view_[length] = '\0';
    return true;
}

void ProgressChannel::Close() {
    std::lock_guard<std::mutex> hold(lock_);
    // Cleared together with the block under the lock, so no reader can find a pointer into
    // unmapped memory.
    view_ = nullptr;
    block_.reset();
}

bool ProgressChannel::IsOpen() {
    std::lock_guard<std::mutex> hold(lock_);
    return view_ != nullptr;
}

}  // namespace lm
