// The life of the shared handle, the same on both platforms; creating it and
// locking through it differ (NamedMutex_win.cpp, NamedMutex_posix.cpp).
#include "system/NamedMutex.h"

namespace lm {

void NamedMutex::Close() {
    std::atomic_store(&impl_, std::shared_ptr<Impl>());
}

bool NamedMutex::IsOpen() const {
    return std::atomic_load(&impl_) != nullptr;
}

std::shared_ptr<NamedMutex::Impl> NamedMutex::Get() const {
    return std::atomic_load(&impl_);
}

}  // namespace lm
