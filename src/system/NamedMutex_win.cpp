/*
 * Wraps a kernel mutex. Create publishes the handle atomically, and AutoMutex keeps its own
 * reference from the wait until the release.
 */
#include "system/NamedMutex.h"

#include <windows.h>

#include <utility>

#include "system/WinHandles.h"

namespace lm {

struct NamedMutex::Impl {
    ScopedKernelHandle handle;
};

bool NamedMutex::Create(const std::string& name) {
    ScopedKernelHandle handle(CreateMutexA(nullptr, FALSE, name.c_str()));
    if (!handle)
        return false;
    auto impl = std::make_shared<Impl>();
    impl->handle = std::move(handle);
    std::atomic_store(&impl_, impl);
    return true;
}

AutoMutex::AutoMutex(const NamedMutex& mutex) : held_(mutex.Get()) {
    // An abandoned mutex still counts as acquired; after a failed wait held_ is dropped, so the
    // destructor releases nothing.
    if (held_ && WaitForSingleObject(held_->handle.Get(), INFINITE) == WAIT_FAILED)
        held_.reset();
}

AutoMutex::~AutoMutex() {
    if (held_)
        ReleaseMutex(held_->handle.Get());
}

}  // namespace lm
