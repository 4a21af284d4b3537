// The full installer's progress channel: a 4,096-byte named shared-memory
// block holding a NUL-terminated text such as "pos:250". The controller creates
// it and reads it every 500 ms while the full installer writes it; a relaying
// installer opens an existing one and writes into it. Reads, writes and the
// close take one lock, so a timer tick that arrives after the close reads an
// empty text instead of an unmapped view. Windows: a page-file-backed file
// mapping; POSIX: a shm_open object of the same name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace lm {

constexpr size_t kProgressChannelSize = 4096;

// The value of a progress text: exactly two parts around ":", the second an
// optional "-" and 1 to 10 decimal digits. Nothing for anything else. The
// caller ignores values outside 0..1000.
std::optional<int64_t> ParseProgressText(const std::string& text);

// The text a writer puts into the channel: "pos:" and the per-mille.
std::string ProgressText(uint32_t permille);

class ProgressChannel {
public:
    ProgressChannel() = default;
    ~ProgressChannel();
    ProgressChannel(const ProgressChannel&) = delete;
    ProgressChannel& operator=(const ProgressChannel&) = delete;

    // Creates the block, maps it and fills it with zeros. False when a block is
    // already held or the system refuses.
    bool Create(const std::wstring& name);
    // Opens and maps an existing block (relay side). False at once when a block
    // is already held; otherwise logs "Create Shared Memory fail! -- <name>" and
    // the step that failed with the last error code.
    bool Open(const std::wstring& name, uint32_t* error = nullptr);
    // The text up to its NUL (at most 4,095 characters); empty without a block.
    std::string Read();
    // Copies `text` and its NUL into the block, cut at the block's end. False without a block.
    bool Write(const std::string& text);
    // Unmaps the view and closes the block; nothing when none is held.
    void Close();
    bool IsOpen();

private:
    // The platform's mapping of the block; the deleter unmaps and closes it.
    struct Block;
    struct BlockDeleter {
        void operator()(Block* block) const;
    };
    using BlockPtr = std::unique_ptr<Block, BlockDeleter>;
    static BlockPtr CreateBlock(const std::wstring& name);
    static BlockPtr OpenBlock(const std::wstring& name, uint32_t& error);
    static char* ViewOf(Block& block);

    std::mutex lock_;
    BlockPtr block_;
    char* view_ = nullptr;  // the block's first byte while block_ is held
};

}  // namespace lm
