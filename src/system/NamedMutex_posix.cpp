/*
 * Shares one recursive mutex per name inside the process. Create looks the name up in a registry
 * under g_registryLock and publishes the result atomically, while AutoMutex copies that pointer
 * before it locks, so a concurrent Close cannot destroy a mutex in use.
 */
#include "system/NamedMutex.h"

#include <map>
#include <mutex>

namespace lm {

struct NamedMutex::Impl {
    std::shared_ptr<std::recursive_mutex> mutex;
};

namespace {
std::mutex g_registryLock;
// Weak entries: a name lives while some NamedMutex or AutoMutex holds it.
std::map<std::string, std::weak_ptr<std::recursive_mutex>>& Registry() {
    static std::map<std::string, std::weak_ptr<std::recursive_mutex>> registry;
    return registry;
}
}  // namespace

bool NamedMutex::Create(const std::string& name) {
    std::lock_guard<std::mutex> guard(g_registryLock);
    auto& entry = Registry()[name];
    auto mutex = entry.lock();
    // Empty for a new name and also for one whose last holder is gone; both get a fresh mutex.
    if (!mutex) {
        mutex = std::make_shared<std::recursive_mutex>();
        entry = mutex;
    }
    auto impl = std::make_shared<Impl>();
    impl->mutex = mutex;
    std::atomic_store(&impl_, impl);
    return true;
}

AutoMutex::AutoMutex(const NamedMutex& mutex) : held_(mutex.Get()) {
    if (held_)
        held_->mutex->lock();
}

AutoMutex::~AutoMutex() {
    if (held_)
        held_->mutex->unlock();
}

}  // namespace lm
