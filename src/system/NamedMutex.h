// A named, recursive, process-wide mutex. On Windows it is a kernel mutex
// (shared by every object of the same name, recursive for its owner); the
// native build keeps one recursive mutex per name inside the process, which is
// what the download engine relies on: two engines of one process share it.
//
// Close() may run while another thread holds or waits for the lock: every
// AutoMutex keeps the underlying object alive until it has released it.
#pragma once

#include <memory>
#include <string>

namespace lm {

class NamedMutex {
public:
    struct Impl;

    NamedMutex() = default;
    ~NamedMutex() = default;
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Creates or opens the mutex (not initially owned). False on failure.
    bool Create(const std::string& name);
    void Close();
    bool IsOpen() const;
    std::shared_ptr<Impl> Get() const;

private:
    mutable std::shared_ptr<Impl> impl_;
};

// Waits without a time limit on construction and releases on destruction; a
// closed mutex means no locking.
class AutoMutex {
public:
    explicit AutoMutex(const NamedMutex& mutex);
    ~AutoMutex();
    AutoMutex(const AutoMutex&) = delete;
    AutoMutex& operator=(const AutoMutex&) = delete;

private:
    std::shared_ptr<NamedMutex::Impl> held_;
};

}  // namespace lm
