#include "system/NamedMutex.h"

#include <windows.h>

namespace lm {

struct NamedMutex::Impl {
    HANDLE handle = nullptr;
    ~Impl() {
        if (handle)
            CloseHandle(handle);
    }
};

bool NamedMutex::Create(const std::string& name) {
    HANDLE handle = CreateMutexA(nullptr, FALSE, name.c_str());
    if (!handle)
        return false;
    auto impl = std::make_shared<Impl>();
    impl->handle = handle;
    std::atomic_store(&impl_, impl);
    return true;
}

AutoMutex::AutoMutex(const NamedMutex& mutex) : held_(mutex.Get()) {
    if (held_ && WaitForSingleObject(held_->handle, INFINITE) == WAIT_FAILED)
        held_.reset();
}

AutoMutex::~AutoMutex() {
    if (held_)
        ReleaseMutex(held_->handle);
}

}  // namespace lm
