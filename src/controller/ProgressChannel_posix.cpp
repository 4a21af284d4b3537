// The channel as a POSIX shared-memory object of the same name, so the
// native build tests the same reader and writer across two mappings.
#include "controller/ProgressChannel.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "system/Log.h"
#include "system/Platform.h"

namespace lm {

// Owns everything one mapping needs. The initial values mean "not obtained", so a block abandoned
// halfway through CreateBlock or OpenBlock releases just what it had acquired.
struct ProgressChannel::Block {
    int fd = -1;
    void* view = MAP_FAILED;
    std::string unlinkName;  // set for a block this process created

    ~Block() {
        if (view != MAP_FAILED)
            munmap(view, kProgressChannelSize);
        if (fd >= 0)
            close(fd);
        // Unlinking removes the name only; a process that still has the object mapped keeps its
        // memory until it unmaps.
        if (!unlinkName.empty())
            shm_unlink(unlinkName.c_str());
    }
};

namespace {

// Portable shm_open names start with a slash, and both sides must build the name the same way to
// meet.
std::string ObjectName(const std::wstring& name) {
    return "/" + platform::WideToAnsi(name);
}

}  // namespace

// Defined here because Block is a complete type only in the platform's source.
void ProgressChannel::BlockDeleter::operator()(Block* block) const {
    delete block;
}

char* ProgressChannel::ViewOf(Block& block) {
    return static_cast<char*>(block.view);
}

ProgressChannel::BlockPtr ProgressChannel::CreateBlock(const std::wstring& name) {
    BlockPtr block(new Block);
    const std::string object = ObjectName(name);
    // Without O_EXCL an object left under this name is opened instead of refused; the mode limits
    // a new one to the same user.
    block->fd = shm_open(object.c_str(), O_CREAT | O_RDWR, 0600);
    if (block->fd < 0)
        return nullptr;
    // Recorded before the next steps, so the name is removed even when sizing or mapping fails.
    block->unlinkName = object;
    // A new object has length 0, and touching a mapped page beyond its end would raise SIGBUS.
    if (ftruncate(block->fd, static_cast<off_t>(kProgressChannelSize)) != 0)
        return nullptr;
    block->view = mmap(nullptr, kProgressChannelSize, PROT_READ | PROT_WRITE, MAP_SHARED, block->fd, 0);
    if (block->view == MAP_FAILED)
        return nullptr;
    return block;
}

ProgressChannel::BlockPtr ProgressChannel::OpenBlock(const std::wstring& name, uint32_t& error) {
    BlockPtr block(new Block);
    // Without O_CREAT a missing object is an error. unlinkName stays empty, so closing this side
    // leaves the creator's name in place.
    block->fd = shm_open(ObjectName(name).c_str(), O_RDWR, 0);
    if (block->fd < 0) {
        // Saved before logging, since later library calls may change errno.
        error = static_cast<uint32_t>(errno);
        WriteLog("Create Shared Memory fail! -- %s \n", platform::WideToAnsi(name).c_str());
        WriteLog("Create Shared Memory fail! ---1 %d \n", static_cast<int>(error));
        return nullptr;
    }
    block->view = mmap(nullptr, kProgressChannelSize, PROT_READ | PROT_WRITE, MAP_SHARED, block->fd, 0);
    if (block->view == MAP_FAILED) {
        error = static_cast<uint32_t>(errno);
        WriteLog("Create Shared Memory fail! -- %s \n", platform::WideToAnsi(name).c_str());
        WriteLog("Create Shared Memory fail! ---2 %d \n", static_cast<int>(error));
        return nullptr;
    }
    return block;
}

}  // namespace lm
