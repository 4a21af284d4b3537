// The channel as a page-file-backed file mapping, visible to other processes by name.
#include "controller/ProgressChannel.h"

#include <windows.h>

#include "system/Log.h"
#include "system/Platform.h"
#include "system/ScopedHandle.h"
#include "system/WinHandles.h"

namespace lm {

// Named rather than file-local: the channel's block (a class of the header) holds one.
struct MappedViewTraits {
    using Type = void*;
    // Null is the invalid value because MapViewOfFile reports failure with it, unlike handles that
    // use INVALID_HANDLE_VALUE.
    static Type Invalid() { return nullptr; }
    static bool IsValid(Type value) { return value != nullptr; }
    static void Close(Type value) { ::UnmapViewOfFile(value); }
};
using ScopedMappedView = ScopedHandle<MappedViewTraits>;

// Holds the two resources of one mapping. Members are destroyed in reverse order of declaration,
// so swapping them would change the order of release.
struct ProgressChannel::Block {
    ScopedKernelHandle mapping;
    ScopedMappedView view;  // declared after the mapping: unmapped before it is closed
};

// Block is complete only in the platform's source, so the delete has to be compiled here.
void ProgressChannel::BlockDeleter::operator()(Block* block) const {
    delete block;
}

// Usable only on a block whose view was mapped; CreateBlock and OpenBlock return no other kind.
char* ProgressChannel::ViewOf(Block& block) {
    return static_cast<char*>(block.view.Get());
}

ProgressChannel::BlockPtr ProgressChannel::CreateBlock(const std::wstring& name) {
    BlockPtr block(new Block);
    // INVALID_HANDLE_VALUE asks for page-file backing, and the size is passed as a high and a low
    // half. If the name already exists, Windows returns a handle to that mapping.
    block->mapping.Set(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                            static_cast<DWORD>(kProgressChannelSize), name.c_str()));
    if (!block->mapping)
        return nullptr;
    block->view.Set(::MapViewOfFile(block->mapping.Get(), FILE_MAP_ALL_ACCESS, 0, 0, kProgressChannelSize));
    // Leaving here destroys the block, which also gives up the mapping obtained above.
    if (!block->view)
        return nullptr;
    return block;
}

ProgressChannel::BlockPtr ProgressChannel::OpenBlock(const std::wstring& name, uint32_t& error) {
    BlockPtr block(new Block);
    // Opens an existing name only, so the call fails when no process holds the mapping. Windows
    // drops the name with the last reference, so neither side has to remove it.
    block->mapping.Set(::OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()));
    if (!block->mapping) {
        // Read before logging, because later system calls may overwrite the thread's last error.
        error = ::GetLastError();
        WriteLog("Create Shared Memory fail! -- %s \n", platform::WideToAnsi(name).c_str());
        WriteLog("Create Shared Memory fail! ---1 %d \n", static_cast<int>(error));
        return nullptr;
    }
    block->view.Set(::MapViewOfFile(block->mapping.Get(), FILE_MAP_ALL_ACCESS, 0, 0, kProgressChannelSize));
    if (!block->view) {
        error = ::GetLastError();
        WriteLog("Create Shared Memory fail! -- %s \n", platform::WideToAnsi(name).c_str());
        WriteLog("Create Shared Memory fail! ---2 %d \n", static_cast<int>(error));
        return nullptr;
    }
    return block;
}

}  // namespace lm
